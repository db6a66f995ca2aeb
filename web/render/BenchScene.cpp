// A busy sector for the renderer's benchmark: road pieces, targets of several materials,
// coins, blend-shaped targets, three sparking fires, floating numbers and a full top bar,
// added to the running scene by kf_bench_fill_sector() from the benchmark script.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/draw/DrawListService.h"
#include "engine/draw/FloatingNumberSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "web/DebugHooks.h"

namespace {

using Engine::Color;
using Engine::Vector3;

// Looks the material up by name first, so a repeated fill reuses the stored one. In that case
// `color` is ignored, and the material keeps whatever it was last set to.
Engine::Material& BenchPaint(const std::string& name, Color color) {
    if (auto* existing = Engine::Resources::Load<Engine::Material>(name)) return *existing;
    return Engine::Resources::Emplace<Engine::Material>(name, name, Engine::ShaderKind::Lit, color);
}

// Builds one child object of `parent`, with `at` and `scale` local to it. The primitive mesh and
// `paint` are shared, so a change to the material shows on every object placed with it. The
// renderer is returned so the caller can still adjust the object, as the coins do.
Engine::Renderer& Place(Engine::Transform& parent, Engine::PrimitiveType type, Vector3 at, Vector3 scale, Engine::Material& paint) {
    auto& object = Engine::GameObject::Create("Bench", &parent);
    object.GetTransform().SetLocalPosition(at);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(&Engine::Mesh::Primitive(type));
    renderer.SetSharedMaterial(&paint);
    return renderer;
}

// A cube whose single blend shape squashes it, for the blend-shape path.
Engine::Mesh& SquashCube() {
    // Building happens once; later calls get the stored mesh, which already has its blend shape.
    if (auto* existing = Engine::Resources::Load<Engine::Mesh>("BenchSquashCube")) return *existing;
    const Engine::Mesh& cube = Engine::Mesh::Primitive(Engine::PrimitiveType::Cube);
    auto mesh = Engine::Mesh::Build("BenchSquashCube", cube.Vertices(), cube.Indices());
    std::vector<Vector3> deltas;
    // One delta per vertex, in the cube's own vertex order. Deltas are offsets, not positions: a
    // vertex at y = 0.5 gets -0.25, so the full shape halves the height and widens x and z by 30%.
    for (const Engine::MeshVertex& v : cube.Vertices()) deltas.push_back({v.position.x * 0.3f, -v.position.y * 0.5f, v.position.z * 0.3f});
    mesh->AddBlendShape("Squash", deltas);
    return Engine::Resources::Add("BenchSquashCube", std::move(mesh));
}

// Keeps no state between frames: each number's place and fade are worked out from the engine's
// time alone.
class RisingNumbers : public Engine::IFloatingNumberSource {
public:
    void CollectFloatingNumbers(Engine::FloatingNumberSink& sink) override {
        const float t = static_cast<float>(Engine::Time::TimeSinceStart());
        char text[16];
        for (int i = 0; i < 10; ++i) {
            // Runs from 0 up to 1 and wraps, about every 1.43 seconds, with the ten numbers a
            // tenth of a cycle apart. At t = 1, number 5 has 0.7 + 0.5 = 1.2, which wraps to 0.2:
            // height 1.9, alpha 0.8.
            const float phase = std::fmod(t * 0.7f + static_cast<float>(i) * 0.1f, 1.0f);
            std::snprintf(text, sizeof text, "+%d", 10 + i * 7);
            // Integer division splits the ten into two rows of five, at z = 8 and z = 14.
            sink.Add({static_cast<float>(i % 5) - 2.0f, 1.5f + phase * 2.0f, 8.0f + static_cast<float>(i / 5) * 6.0f}, text,
                     Color(1, 0.85f, 0.2f, 1 - phase), 64);
        }
    }
};

}  // namespace

// Returns how many objects were added, 233 for a full fill, or 0 when the debug hook is not
// allowed. The two root objects and the floating numbers are not counted. Nothing is removed
// first, so a second call adds another set.
extern "C" EMSCRIPTEN_KEEPALIVE int kf_bench_fill_sector() {
    if (!WebGlue::AllowDebugHook("kf_bench_fill_sector")) return 0;
    auto& root = Engine::GameObject::Create("BenchSector");
    Engine::Transform& sector = root.GetTransform();
    // A fixed seed restarts the same number sequence on every call. Adding or removing a draw
    // shifts all the values drawn after it.
    Engine::Random random(42);
    int objects = 0;

    Engine::Material& road = BenchPaint("BenchRoad", Color(0.86f, 0.80f, 0.70f, 1));
    for (int i = 0; i < 40; ++i, ++objects)
        Place(sector, Engine::PrimitiveType::Cube, {0, -0.05f, static_cast<float>(i) * 8}, {6, 0.3f, 7.8f}, road);

    Engine::Material* materials[] = {
        &BenchPaint("BenchWood", Color(0.72f, 0.48f, 0.26f, 1)), &BenchPaint("BenchStone", Color(0.62f, 0.64f, 0.70f, 1)),
        &BenchPaint("BenchCrystal", Color(0.35f, 0.70f, 1.0f, 1)), &BenchPaint("BenchGold", Color(1.0f, 0.78f, 0.22f, 1))};
    const Engine::PrimitiveType shapes[] = {Engine::PrimitiveType::Cube, Engine::PrimitiveType::Cylinder, Engine::PrimitiveType::Sphere};
    for (int i = 0; i < 120; ++i, ++objects) {
        // Targets run from z = 6 to z = 291.6, within the stretch the 40 road pieces cover.
        const Vector3 at{random.NextRange(-2.4f, 2.4f), 0.6f, 6.0f + static_cast<float>(i) * 2.4f};
        // Shapes cycle in order while the material is drawn at random. The index must stay within
        // the four entries, so this relies on the integer range leaving out its upper bound.
        Place(sector, shapes[i % 3], at, Vector3(random.NextRange(0.6f, 1.2f)), *materials[random.NextRange(0, 4)]);
    }
    Engine::Material& coin = BenchPaint("BenchCoin", Color(1.0f, 0.82f, 0.2f, 1));
    coin.SetColor("_EmissionColor", Color(0.25f, 0.18f, 0.0f, 1));
    for (int i = 0; i < 40; ++i, ++objects) {
        auto& renderer = Place(sector, Engine::PrimitiveType::Cylinder,
                               {random.NextRange(-2.5f, 2.5f), 0.9f, 4.0f + static_cast<float>(i) * 3.0f}, {0.7f, 0.06f, 0.7f}, coin);
        // The cylinder is flattened along its own y axis; a quarter turn about x stands the coin
        // on edge, facing along the road.
        renderer.GetTransform().SetLocalEulerAngles({90, 0, 0});
    }
    Engine::Mesh& squash = SquashCube();
    Engine::Material& hot = BenchPaint("BenchHot", Color(0.80f, 0.30f, 0.22f, 1));
    hot.SetFloat("_Filler", -0.5f);
    for (int i = 0; i < 10; ++i, ++objects) {
        auto& object = Engine::GameObject::Create("BenchSkinned", &sector);
        object.GetTransform().SetLocalPosition({static_cast<float>(i % 2) * 3.0f - 1.5f, 0.7f, 10.0f + static_cast<float>(i) * 12.0f});
        auto& skinned = object.AddComponent<Engine::SkinnedMeshRenderer>();
        skinned.SetSharedMesh(&squash);
        skinned.SetSharedMaterial(&hot);
        skinned.SetBlendShapeWeight(0, 50);
    }
    for (int i = 0; i < 3; ++i, ++objects) {
        auto& object = Engine::GameObject::Create("BenchFire", &sector);
        object.GetTransform().SetLocalPosition({static_cast<float>(i) * 2.0f - 2.0f, 0.2f, 12.0f + static_cast<float>(i) * 10.0f});
        // Turns the object's z axis upright.
        object.GetTransform().SetLocalEulerAngles({-90, 0, 0});
        auto& fire = object.AddComponent<Engine::ParticleSystem>();
        fire.Main().startLifetime = 1.5f;
        fire.Main().startSpeed = 2.5f;
        fire.Main().startSize = 0.35f;
        fire.Main().startColor = Color(1, 0.55f, 0.15f, 0.9f);
        // With a lifetime of 1.5 seconds, each fire levels off at about 120 live particles.
        fire.Emission().rateOverTime = 80;
        fire.Shape().radius = 0.4f;
        fire.Play();
    }

    // A top bar and gauges of a run.
    auto& canvasObject = Engine::GameObject::CreateWith<Engine::RectTransform>("BenchHud");
    canvasObject.AddComponent<Engine::Canvas>().SetSortingOrder(5);
    canvasObject.AddComponent<Engine::CanvasScaler>();
    for (int i = 0; i < 12; ++i, ++objects) {
        // The cast holds because CreateWith made the object with a RectTransform as its transform.
        auto& rect = static_cast<Engine::RectTransform&>(
            Engine::GameObject::CreateWith<Engine::RectTransform>("Gauge", &canvasObject.GetTransform()).GetTransform());
        // Four columns and three rows: gauge 6 lands in column 2, row 1, at x = 120, y = -690.
        rect.SetAnchoredPosition({static_cast<float>(i % 4) * 240 - 360, -600.0f - static_cast<float>(i / 4) * 90});
        rect.SetSizeDelta({200, 60});
        auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
        image.SetColor(Color(0.2f + 0.05f * static_cast<float>(i), 0.6f, 0.9f, 0.9f));
        image.SetType(Engine::Image::Type::Filled);
        // Alternating the method exercises both the straight and the radial fill, and the amounts
        // below stay between 0.3 and 0.85, so every gauge is partly filled.
        image.SetFillMethod(i % 2 ? Engine::Image::FillMethod::Horizontal : Engine::Image::FillMethod::Radial360);
        image.SetFillAmount(0.3f + 0.05f * static_cast<float>(i));
    }
    for (int i = 0; i < 8; ++i, ++objects) {
        auto& rect = static_cast<Engine::RectTransform&>(
            Engine::GameObject::CreateWith<Engine::RectTransform>("Label", &canvasObject.GetTransform()).GetTransform());
        rect.SetAnchoredPosition({0, 500.0f - static_cast<float>(i) * 70});
        rect.SetSizeDelta({900, 70});
        auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
        // Odd rows need Chinese glyphs, even ones only Latin: row 1 reads "等级.2", row 2 "Power 150
        // / Speed 10".
        text.SetText(i % 2 ? "等级." + std::to_string(i + 1)
                           : "Power " + std::to_string(100 + i * 25) + " / Speed " + std::to_string(8 + i));
        text.SetFontSize(48);
        text.SetColor(Color::White());
        text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    }
    // Static because the service is handed a reference to it and collects from it after this
    // function has returned.
    static RisingNumbers numbers;
    Engine::DrawListService::Current().AddFloatingNumberSource(numbers);
    return objects;
}
