/*
 * Builds the forge's gem, bowl and lava disc as flat-shaded triangle lists. The builders take ring
 * points from OnRing and hand them, three at a time, to a local FacetBuilder, which settles
 * winding and normal from a reference point and appends fresh vertices. The finished arrays are
 * then moved into Engine::Mesh::Build under the caller's name. Blend shapes are lists of offsets
 * with one entry per vertex, so they are sized or computed from the vertex array before that move
 * and added to the mesh after it.
 */
#include "content/forge/ForgeMeshes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace KovrenContent {
namespace {

// Flat-shaded triangles: three vertices of their own each, wound outwards from `centre`.
struct FacetBuilder {
    std::vector<Engine::MeshVertex> vertices;
    std::vector<uint32_t> indices;

    void Add(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, const Engine::Vector3& centre) {
        Engine::Vector3 normal = glm::cross(b - a, c - a);
        // Swapping two corners reverses the winding and with it the sign of the cross product, so
        // the normal is negated to stay in step. `centre` just has to lie on the side the face
        // turns its back to.
        if (glm::dot(normal, (a + b + c) / 3.0f - centre) < 0) {
            std::swap(b, c);
            normal = -normal;
        }
        const float length = glm::length(normal);
        // A triangle without area has a zero cross product; it gets an upward normal instead of a
        // division by zero.
        normal = length > 0 ? normal / length : Engine::Vector3(0, 1, 0);
        for (const Engine::Vector3& p : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back({p, normal, {0, 0}});
        }
    }
};

// `turn` is a fraction of one step. With count 24, index 6 and turn 0 make a quarter circle: (0,
// y, radius) up to rounding. An index equal to count comes back to the start, so loops may ask for
// i + 1 without wrapping it.
Engine::Vector3 OnRing(float radius, float y, int index, int count, float turn) {
    const float angle = 2 * std::numbers::pi_v<float> * (static_cast<float>(index) + turn) / static_cast<float>(count);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace

std::unique_ptr<Engine::Mesh> BuildOreGemMesh(const std::string& name, float radius, int facets) {
    const Engine::Vector3 top(0, radius * 1.15f, 0);
    const Engine::Vector3 bottom(0, -radius * 0.95f, 0);
    const Engine::Vector3 centre(0, 0, 0);
    FacetBuilder gem;
    // From six sides up a crown ring, turned half a facet, cuts the upper half once more.
    const bool crowned = facets >= 6;
    for (int i = 0; i < facets; ++i) {
        const Engine::Vector3 a = OnRing(radius, 0, i, facets, 0);
        const Engine::Vector3 b = OnRing(radius, 0, i + 1, facets, 0);
        gem.Add(bottom, a, b, centre);
        if (!crowned) {
            gem.Add(top, a, b, centre);
            continue;
        }
        const Engine::Vector3 crownA = OnRing(radius * 0.62f, radius * 0.55f, i, facets, 0.5f);
        const Engine::Vector3 crownB = OnRing(radius * 0.62f, radius * 0.55f, i + 1, facets, 0.5f);
        // The crown points sit at steps i + 0.5 and i + 1.5. One triangle stands on the girdle
        // edge and the next hangs from the crown edge, which closes the band. Six facets give 24
        // triangles; five, without a crown, give 10.
        gem.Add(a, b, crownA, centre);
        gem.Add(b, crownB, crownA, centre);
        gem.Add(top, crownA, crownB, centre);
    }
    std::vector<Engine::Vector3> slump, puddle;
    for (const Engine::MeshVertex& v : gem.vertices) {
        const Engine::Vector3& p = v.position;
        // At full weight the top, at 1.15 radius, moves by -0.7675 radius and ends at 0.3825,
        // while the sides spread by 35 percent.
        slump.emplace_back(p.x * 0.35f, -p.y * 0.45f - radius * 0.25f, p.z * 0.35f);
        // Here the gem's height shrinks from 2.1 radius to 0.21, lying between -0.895 and -0.685
        // radius.
        puddle.emplace_back(p.x * 0.6f, -p.y * 0.9f - radius * 0.8f, p.z * 0.6f);
    }
    auto mesh = Engine::Mesh::Build(name, std::move(gem.vertices), std::move(gem.indices));
    mesh->AddBlendShape("Slump", std::move(slump));
    mesh->AddBlendShape("Puddle", std::move(puddle));
    return mesh;
}

std::unique_ptr<Engine::Mesh> BuildBowlMesh(const std::string& name, float radius, float innerRadius, float height) {
    constexpr int kSides = 24;
    FacetBuilder bowl;
    for (int i = 0; i < kSides; ++i) {
        const Engine::Vector3 outerLow = OnRing(radius, 0, i, kSides, 0), outerLowNext = OnRing(radius, 0, i + 1, kSides, 0);
        const Engine::Vector3 outerTop = OnRing(radius, height, i, kSides, 0), outerTopNext = OnRing(radius, height, i + 1, kSides, 0);
        const Engine::Vector3 innerLow = OnRing(innerRadius, 0, i, kSides, 0), innerLowNext = OnRing(innerRadius, 0, i + 1, kSides, 0);
        const Engine::Vector3 innerTop = OnRing(innerRadius, height, i, kSides, 0),
                              innerTopNext = OnRing(innerRadius, height, i + 1, kSides, 0);
        // Each face winds away from a point on its hidden side: the axis for the outer wall, a
        // point beyond the rim for the inner wall, one below for the rim.
        const Engine::Vector3 axis(0, height / 2, 0);
        const Engine::Vector3 beyond = OnRing(radius * 3, height / 2, i, kSides, 0.5f);
        const Engine::Vector3 below = OnRing((radius + innerRadius) / 2, height - 1, i, kSides, 0.5f);
        bowl.Add(outerLow, outerLowNext, outerTopNext, axis);
        bowl.Add(outerLow, outerTopNext, outerTop, axis);
        bowl.Add(innerLow, innerLowNext, innerTopNext, beyond);
        bowl.Add(innerLow, innerTopNext, innerTop, beyond);
        bowl.Add(innerTop, innerTopNext, outerTopNext, below);
        bowl.Add(innerTop, outerTopNext, outerTop, below);
    }
    return Engine::Mesh::Build(name, std::move(bowl.vertices), std::move(bowl.indices));
}

std::unique_ptr<Engine::Mesh> BuildLavaMesh(const std::string& name, float radius, float rise) {
    constexpr int kSides = 24;
    FacetBuilder disc;
    const Engine::Vector3 centre(0, -1, 0);  // below: every face winds upwards
    // In this corner order the triangles face down; Add finds them turned towards `centre` and
    // flips them.
    for (int i = 0; i < kSides; ++i) disc.Add({0, 0, 0}, OnRing(radius, 0, i, kSides, 0), OnRing(radius, 0, i + 1, kSides, 0), centre);
    std::vector<Engine::Vector3> lifted(disc.vertices.size(), Engine::Vector3(0, rise, 0));
    auto mesh = Engine::Mesh::Build(name, std::move(disc.vertices), std::move(disc.indices));
    mesh->AddBlendShape("Rise", std::move(lifted));
    return mesh;
}

}  // namespace KovrenContent
