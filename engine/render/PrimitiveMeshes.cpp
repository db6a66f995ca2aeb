// The built-in meshes, generated once per process.
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace Engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Collects the vertices and indices of one mesh. Vertices go in first, as Triangle reads their
// positions and normals; Finish moves both lists out, so a writer serves once.
class MeshWriter {
public:
    uint32_t Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        vertices.push_back({position, normal, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Adds the triangle wound so that its face normal agrees with the vertex normals;
    // drops triangles without area (the poles of a latitude-longitude grid).
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face = glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
        // The dot is the squared length of the cross product, and that length is twice the area:
        // areas under about 5e-8 are dropped.
        if (glm::dot(face, face) < 1e-14f) return;
        const Vector3 normals = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // Swapping two corners flips the face normal, so callers may list corners in either
        // direction.
        if (glm::dot(face, normals) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Rows of (columns + 1) vertices each, stitched into quads.
    void Grid(uint32_t first, int rows, int columns) {
        // The rows argument counts lines of vertices, columns counts cells. For the plane (11
        // rows, 10 columns) the stride is 11 and the first quad is 0, 1, 12, 11.
        const auto stride = static_cast<uint32_t>(columns + 1);
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
                Quad(i, i + 1, i + stride + 1, i + stride);
            }
    }
    std::unique_ptr<Mesh> Finish(const char* name) { return std::make_unique<Mesh>(name, std::move(vertices), std::move(indices)); }

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

std::unique_ptr<Mesh> MakeCube() {
    MeshWriter w;
    const std::array<Vector3, 6> normals{Vec3::Right, Vec3::Left, Vec3::Up, Vec3::Down, Vec3::Forward, Vec3::Back};
    // Up crossed with an Up or Down normal would be zero, so those faces take Right as u. For Up,
    // v is then (0, 0, -1) and corner a is (-0.5, 0.5, 0.5).
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vec3::Right : glm::cross(Vec3::Up, n);
        const Vector3 v = glm::cross(n, u);
        const Vector3 centre = n * 0.5f;
        const uint32_t a = w.Vertex(centre - u * 0.5f - v * 0.5f, n, {0, 0});
        const uint32_t b = w.Vertex(centre + u * 0.5f - v * 0.5f, n, {1, 0});
        const uint32_t c = w.Vertex(centre + u * 0.5f + v * 0.5f, n, {1, 1});
        const uint32_t d = w.Vertex(centre - u * 0.5f + v * 0.5f, n, {0, 1});
        w.Quad(a, b, c, d);
    }
    return w.Finish("Cube");
}

// A latitude-longitude sphere that a capsule stretches at the equator: its upper half is
// shifted up and its lower half down by `halfStretch` (the equator row then appears twice).
std::unique_ptr<Mesh> MakeRoundBody(const char* name, float radius, float halfStretch, int segments, int halfRings) {
    struct Row {
        int ring;
        float shift;
    };
    std::vector<Row> rows;
    if (halfStretch > 0) {
        // With 8 half rings a capsule has 9 + 9 = 18 rows, and the band between its two equator
        // rows is the straight wall. A sphere has 17.
        for (int ring = 0; ring <= halfRings; ++ring) rows.push_back({ring, halfStretch});
        for (int ring = halfRings; ring <= 2 * halfRings; ++ring) rows.push_back({ring, -halfStretch});
    } else {
        for (int ring = 0; ring <= 2 * halfRings; ++ring) rows.push_back({ring, 0});
    }
    MeshWriter w;
    for (size_t r = 0; r < rows.size(); ++r) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(rows[r].ring) / static_cast<float>(2 * halfRings);
        const float v = 1.0f - static_cast<float>(r) / static_cast<float>(rows.size() - 1);
        // The last column repeats the first position with u = 1 instead of 0; sharing the vertices
        // would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth));
            w.Vertex(n * radius + Vector3(0, rows[r].shift, 0), n, {static_cast<float>(s) / static_cast<float>(segments), v});
        }
    }
    // At each pole a row's vertices all coincide, so one triangle of each quad there is dropped:
    // the sphere keeps 16 * 24 * 2 - 48 = 720.
    w.Grid(0, static_cast<int>(rows.size()), segments);
    return w.Finish(name);
}

std::unique_ptr<Mesh> MakeCylinder() {
    constexpr int kSegments = 24;
    constexpr float kRadius = 0.5f, kHalfHeight = 1.0f;
    MeshWriter w;
    // Wall and caps have separate vertices, since the rim needs a sideways normal for one and an
    // upright normal for the other.
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? kHalfHeight : -kHalfHeight;
        for (int s = 0; s <= kSegments; ++s) {
            const float azimuth = kTwoPi * static_cast<float>(s) / kSegments;
            const Vector3 n(std::sin(azimuth), 0, std::cos(azimuth));
            w.Vertex(n * kRadius + Vector3(0, y, 0), n, {static_cast<float>(s) / kSegments, row == 0 ? 1.0f : 0.0f});
        }
    }
    w.Grid(0, 2, kSegments);
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 n(0, side, 0);
        const uint32_t centre = w.Vertex({0, side * kHalfHeight, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s < kSegments; ++s) {
            const float azimuth = kTwoPi * static_cast<float>(s) / kSegments;
            const Vector2 dir(std::sin(azimuth), std::cos(azimuth));
            w.Vertex({dir.x * kRadius, side * kHalfHeight, dir.y * kRadius}, n, {0.5f + dir.x * 0.5f, 0.5f + dir.y * 0.5f});
        }
        // Relies on the rim vertices following the centre directly. The modulo closes the fan: for
        // s = 23 it joins centre + 24 to centre + 1.
        for (int s = 0; s < kSegments; ++s)
            w.Triangle(centre, centre + 1 + static_cast<uint32_t>(s), centre + 1 + static_cast<uint32_t>((s + 1) % kSegments));
    }
    return w.Finish("Cylinder");
}

std::unique_ptr<Mesh> MakePlane() {
    constexpr int kCells = 10;
    constexpr float kSize = 10.0f;
    MeshWriter w;
    for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c) {
            // Cells are one unit wide: c = 0 gives x = -5 and c = 10 gives x = 5, with the uvs
            // spanning the whole plane once.
            const float u = static_cast<float>(c) / kCells, v = static_cast<float>(r) / kCells;
            w.Vertex({(u - 0.5f) * kSize, 0, (v - 0.5f) * kSize}, Vec3::Up, {u, v});
        }
    w.Grid(0, kCells + 1, kCells);
    return w.Finish("Plane");
}

std::unique_ptr<Mesh> MakeQuad() {
    MeshWriter w;
    const uint32_t a = w.Vertex({-0.5f, -0.5f, 0}, Vec3::Back, {0, 0});
    const uint32_t b = w.Vertex({0.5f, -0.5f, 0}, Vec3::Back, {1, 0});
    const uint32_t c = w.Vertex({0.5f, 0.5f, 0}, Vec3::Back, {1, 1});
    const uint32_t d = w.Vertex({-0.5f, 0.5f, 0}, Vec3::Back, {0, 1});
    // Listed this way both faces point to +z, against the normals, so Triangle swaps corners and
    // stores 0, 2, 1 and 0, 3, 2.
    w.Quad(a, b, c, d);
    return w.Finish("Quad");
}

}  // namespace

Mesh& Mesh::Primitive(PrimitiveType type) {
    // All six are built on the first call, in the enum's order because the value is the index; a
    // new type needs its mesh at the matching place. The at() call throws for a value past the
    // end.
    static const std::array<std::unique_ptr<Mesh>, 6> meshes{
        MakeRoundBody("Sphere", 0.5f, 0.0f, 24, 8),
        MakeRoundBody("Capsule", 0.5f, 0.5f, 24, 8),
        MakeCylinder(),
        MakeCube(),
        MakePlane(),
        MakeQuad(),
    };
    return *meshes.at(static_cast<size_t>(type));
}

Mesh* Mesh::FindPrimitive(std::string_view name) {
    struct Entry {
        std::string_view name;
        PrimitiveType type;
    };
    static constexpr std::array<Entry, 7> kNames{{{"Cube", PrimitiveType::Cube},
                                                  {"Box", PrimitiveType::Cube},
                                                  {"Sphere", PrimitiveType::Sphere},
                                                  {"Cylinder", PrimitiveType::Cylinder},
                                                  {"Capsule", PrimitiveType::Capsule},
                                                  {"Plane", PrimitiveType::Plane},
                                                  {"Quad", PrimitiveType::Quad}}};
    for (const Entry& e : kNames)
        if (e.name == name) return &Primitive(e.type);
    return nullptr;
}

}  // namespace Engine
