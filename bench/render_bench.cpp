// The engine side of a frame's drawing: building the draw list of a busy sector, and
// laying out texts.
//
// The sector: 40 road pieces, 120 targets (cubes, cylinders, spheres in four materials),
// 40 coins, 10 blend-shaped targets, three fires of about 120 live particles each, and a
// run's top bar of 12 filled gauges and 8 texts; the same sector the browser benchmark
// draws (web/render/BenchScene.cpp).
// The allocation counter below replaces operator new; GCC then flags every delete as
// mismatched, though the library's delete frees what malloc gave.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/draw/DrawListService.h"
#include "engine/draw/text/GlyphAtlas.h"
#include "engine/draw/text/TextLayout.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"

namespace {
// Running total of calls to the operator new below. Code that wants a figure for a stretch of work
// reads it before and after and takes the difference. It is atomic because any thread may
// allocate.
std::atomic<size_t> g_allocations{0};
}  // namespace

// Replaces the global operator new for the whole program, so allocations inside the engine and the
// standard containers are counted too. Relaxed order is enough: only the total matters, and no
// other data is handed over through the counter.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one. A real failure must throw, since callers of this form of new do not test for
    // null.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

namespace {

using Engine::Color;
using Engine::Vector3;

// Owns what the renderers only point at. BuildSector hands them raw pointers to these materials
// and this mesh, so the Sector has to stay alive for as long as draw lists are built from the
// scene.
struct Sector {
    std::vector<std::unique_ptr<Engine::Material>> materials;
    std::unique_ptr<Engine::Mesh> squash;
};

void Place(Engine::Transform& parent, const Engine::Mesh& mesh, Vector3 at, Vector3 scale, Engine::Material& paint) {
    auto& object = Engine::GameObject::Create("Bench", &parent);
    object.GetTransform().SetLocalPosition(at);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    // SetMesh takes a mutable pointer, while Place accepts the mesh as const; the cast only
    // bridges the two, and Place itself changes nothing in the mesh.
    renderer.SetMesh(const_cast<Engine::Mesh*>(&mesh));
    renderer.SetSharedMaterial(&paint);
}

Sector BuildSector() {
    Sector s;
    // The returned reference stays valid while later calls grow the vector: growth moves the
    // unique_ptrs, not the materials they own. For the same reason the pointers survive the return
    // of `s`.
    auto paint = [&s](Color c) -> Engine::Material& {
        s.materials.push_back(std::make_unique<Engine::Material>("Bench", Engine::ShaderKind::Lit, c));
        return *s.materials.back();
    };
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag(Engine::Camera::kMainCameraTag);
    camera.AddComponent<Engine::Camera>();
    camera.GetTransform().SetPosition({0, 6, -8});
    camera.GetTransform().SetEulerAngles({25, 0, 0});

    Engine::Transform& root = Engine::GameObject::Create("Sector").GetTransform();
    // The fixed seed gives the same sector on every run. The draws are taken in order, 120 for the
    // targets and then 40 for the coins, so an extra draw in between would move every coin.
    Engine::Random random(42);
    Engine::Material& road = paint({0.86f, 0.8f, 0.7f, 1});
    for (int i = 0; i < 40; ++i)
        Place(root, Engine::Mesh::Primitive(Engine::PrimitiveType::Cube), {0, -0.05f, i * 8.0f}, {6, 0.3f, 7.8f}, road);
    Engine::Material* kinds[] = {&paint({0.72f, 0.48f, 0.26f, 1}), &paint({0.62f, 0.64f, 0.7f, 1}), &paint({0.35f, 0.7f, 1, 1}),
                                 &paint({1, 0.78f, 0.22f, 1})};
    const Engine::PrimitiveType shapes[] = {Engine::PrimitiveType::Cube, Engine::PrimitiveType::Cylinder, Engine::PrimitiveType::Sphere};
    // The two remainders cycle independently, so each of the 12 pairs of shape and material comes
    // up 10 times. For i = 5 the target is a sphere (5 % 3 = 2) in the second material (5 % 4 =
    // 1).
    for (int i = 0; i < 120; ++i)
        Place(root, Engine::Mesh::Primitive(shapes[i % 3]), {random.NextRange(-2.4f, 2.4f), 0.6f, 6.0f + i * 2.4f}, Vector3(1),
              *kinds[i % 4]);
    Engine::Material& coin = paint({1, 0.82f, 0.2f, 1});
    for (int i = 0; i < 40; ++i)
        Place(root, Engine::Mesh::Primitive(Engine::PrimitiveType::Cylinder), {random.NextRange(-2.5f, 2.5f), 0.9f, 4.0f + i * 3.0f},
              {0.7f, 0.06f, 0.7f}, coin);
    const Engine::Mesh& cube = Engine::Mesh::Primitive(Engine::PrimitiveType::Cube);
    // A separate mesh built from the cube's data, so the blend shape is added to this one and not
    // to the mesh the road and the targets draw.
    s.squash = Engine::Mesh::Build("Squash", cube.Vertices(), cube.Indices());
    // One offset per vertex, which is why the vector takes its length from the cube's vertex
    // count.
    s.squash->AddBlendShape("Squash", std::vector<Vector3>(cube.Vertices().size(), Vector3(0, -0.2f, 0)));
    Engine::Material& hot = paint({0.8f, 0.3f, 0.22f, 1});
    hot.SetFloat("_Filler", -0.5f);
    for (int i = 0; i < 10; ++i) {
        auto& object = Engine::GameObject::Create("Skinned", &root);
        object.GetTransform().SetLocalPosition({0, 0.7f, 10.0f + i * 12.0f});
        auto& skinned = object.AddComponent<Engine::SkinnedMeshRenderer>();
        skinned.SetSharedMesh(s.squash.get());
        skinned.SetSharedMaterial(&hot);
        skinned.SetBlendShapeWeight(0, 50);
    }
    for (int i = 0; i < 3; ++i) {
        auto& fire = Engine::GameObject::Create("Fire", &root).AddComponent<Engine::ParticleSystem>();
        fire.Main().startLifetime = 1.5f;
        fire.Emission().rateOverTime = 80;
        // At 80 particles a second living 1.5 seconds, 80 * 1.5 = 120 are alive once emission has
        // settled. Emitting 120 at once starts the fire at that level instead of filling up over
        // the first 1.5 seconds.
        fire.Emit(120);
    }
    auto& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Hud");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::CanvasScaler>();
    for (int i = 0; i < 12; ++i) {
        // The downcast holds because CreateWith made the object with a RectTransform.
        auto& rect = static_cast<Engine::RectTransform&>(
            Engine::GameObject::CreateWith<Engine::RectTransform>("Gauge", &canvas.GetTransform()).GetTransform());
        // Four columns and three rows: i = 5 is column 1, row 1, at x = 240 - 360 = -120 and y =
        // -600 - 90 = -690.
        rect.SetAnchoredPosition({(i % 4) * 240.0f - 360, -600.0f - (i / 4) * 90.0f});
        auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
        image.SetType(Engine::Image::Type::Filled);
        image.SetFillAmount(0.5f);
    }
    for (int i = 0; i < 8; ++i)
        Engine::GameObject::CreateWith<Engine::RectTransform>("Label", &canvas.GetTransform())
            .AddComponent<Engine::Text>()
            .SetText("Power " + std::to_string(i));
    return s;
}

// Times Rebuild alone on a scene that stands still: the clock is not ticked inside the loop, so
// each build sees the same objects.
void BM_DrawListOfABusySector(benchmark::State& state) {
    Engine::Runtime runtime;
    Sector sector = BuildSector();
    auto& service = Engine::DrawListService::Current();
    runtime.Tick(1.0 / 60.0);
    service.Rebuild();
    // Read after one tick and one build, so what those allocate on first use stays out of the
    // average.
    const size_t before = g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(service.Rebuild().meshes.size());
    const Engine::DrawList& list = service.List();
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["triangles"] = static_cast<double>(list.stats.triangles);
    state.counters["particles"] = static_cast<double>(list.particles.size());
    state.counters["ui"] = static_cast<double>(list.ui.size());
    // An average: 500 allocations over 100 iterations would report 5. The difference takes in
    // every allocation in the process since `before` was read.
    state.counters["allocs/build"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawListOfABusySector)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutWithBestFit(benchmark::State& state) {
    Engine::GlyphAtlas atlas;
    Engine::TextLayout layout;
    std::vector<Engine::GlyphQuad> quads;
    Engine::TextSettings settings;
    // The benchmark argument is the switch: 0 lays out at the set font size, 1 turns best fit on,
    // so the two results show what the fitting costs.
    settings.bestFit = state.range(0) != 0;
    settings.fontSize = 48;
    settings.alignment = Engine::TextAnchor::MiddleCenter;
    const std::string text = "等级.12 You Have 3 try left <b>关卡</b>5";
    // One layout before the timed loop, with the same atlas and quads vector, so work done only
    // for the first layout is not measured.
    layout.Layout(text, {0, 0, 600, 160}, settings, atlas, quads);
    for (auto _ : state) benchmark::DoNotOptimize(layout.Layout(text, {0, 0, 600, 160}, settings, atlas, quads).glyphCount);
}
BENCHMARK(BM_TextLayoutWithBestFit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
