/*
 * Makes a faceted ball mesh and a soft shadow material by calculation and keeps both in Resources
 * under fixed names. The first call to either function builds the asset, and later calls return
 * the stored one, so all users share a single object and a change to it shows everywhere.
 */
#include "content/art/MeshArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/util/Random.h"

namespace KovrenContent::Art {
namespace {

using Engine::Vector3;

}  // namespace

Engine::Mesh& LowPolyBall() {
    constexpr const char* kName = "LowPolyBall";
    if (auto* existing = Engine::Resources::Load<Engine::Mesh>(kName)) return *existing;

    // An icosahedron, each face split in four, pushed out to the sphere.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    // These 12 corners all lie about 1.902 from the origin, since 1 + t * t is the same sum for
    // each; the scale is put right after the split.
    std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<uint32_t, 3>> faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                                  {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                                  {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    // Each edge belongs to two faces, and sorting its ends gives both the same key. They then
    // share one midpoint: 30 edges add 30 points to the 12. Separate copies would get different
    // random radii below and open cracks in the surface.
    auto middle = [&](uint32_t a, uint32_t b) {
        const auto key = std::minmax(a, b);
        if (auto it = middles.find(key); it != middles.end()) return it->second;
        points.push_back((points[a] + points[b]) * 0.5f);
        return middles[key] = static_cast<uint32_t>(points.size() - 1);
    };
    std::vector<std::array<uint32_t, 3>> split;
    for (const auto& f : faces) {
        const uint32_t ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
        // Three corner triangles and the middle one replace each face, so 20 faces become 80.
        split.insert(split.end(), {{f[0], ab, ca}, {f[1], bc, ab}, {f[2], ca, bc}, {ab, bc, ca}});
    }
    Engine::Random random(11);
    // Midpoints lie inside the sphere, so each point is normalised before it gets a radius of 0.45
    // to 0.53. The fixed seed gives the same ball on every run.
    for (Vector3& p : points) p = glm::normalize(p) * 0.5f * random.NextRange(0.9f, 1.06f);

    // Every face its own three vertices, so it shades flat.
    std::vector<Engine::MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const auto& f : split) {
        Vector3 a = points[f[0]], b = points[f[1]], c = points[f[2]];
        Vector3 normal = glm::cross(b - a, c - a);
        // The ball surrounds the origin, so a normal pointing against the sum of the corners
        // points inwards. Swapping two corners reverses the winding, and the normal is negated to
        // match it.
        if (glm::dot(normal, a + b + c) < 0) {
            std::swap(b, c);
            normal = -normal;
        }
        normal = glm::normalize(normal);
        for (const Vector3& p : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back({p, normal, {p.x + 0.5f, p.y + 0.5f}});
        }
    }
    return Engine::Resources::Add(kName, Engine::Mesh::Build(kName, std::move(vertices), std::move(indices)));
}

Engine::Material& SoftShadowMaterial() {
    constexpr const char* kName = "SoftShadow";
    if (auto* existing = Engine::Resources::Load<Engine::Material>(kName)) return *existing;
    constexpr int kSize = 32;
    std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples the texel's centre in a -1 to 1 square: x = 0 gives -0.96875 and x = 16
            // gives 0.03125.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // The smooth curve is level at both ends, so neither the centre nor the rim shows a
            // ring. Halfway out, fade 0.5 gives half alpha; the corners lie beyond distance 1 and
            // get 0.
            rgba[static_cast<size_t>((y * kSize + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(255 * fade * fade * (3 - 2 * fade)));
        }
    auto& blot = Engine::Resources::Emplace<Engine::Texture2D>("SoftShadowBlot", "SoftShadowBlot", kSize, kSize, std::move(rgba));
    auto& material =
        Engine::Resources::Emplace<Engine::Material>(kName, kName, Engine::ShaderKind::Unlit, Engine::Color(0.08f, 0.07f, 0.12f, 0.38f));
    material.SetTexture(Engine::Material::kBaseMap, &blot);
    return material;
}

}  // namespace KovrenContent::Art
