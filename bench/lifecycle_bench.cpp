// Frame-loop costs of a runner's world: destroying a frame's worth of objects (flat, or in
// sectors of nested targets), and a steady frame of behaviours of which only some update.
//
// The destruction benchmarks time the frame that destroys N objects and report the time per
// object ("us/object"): it stays flat as N grows when destruction is linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A slice target as the runner spawns them: it waits in a routine and has a call scheduled,
// so its destruction also has routines and invokes to end.
class Target : public Behaviour {
public:
    void Start() override {
        StartCoroutine(Idle());
        Invoke("expire", 60.0f, [] {});
    }
    Routine Idle() {
        for (;;) co_await WaitForSeconds(1.0f);
    }
};

// Builds `count` objects as the runner does: flat roots, or sectors of 100 (a root, 9 rows,
// 10 targets a row). Returns the roots to destroy.
std::vector<GameObject*> Spawn(int count, bool sectors) {
    std::vector<GameObject*> roots;
    if (!sectors) {
        for (int i = 0; i < count; ++i) {
            GameObject& object = GameObject::Create("Target");
            object.AddComponent<Target>();
            roots.push_back(&object);
        }
        return roots;
    }
    for (int made = 0; made < count; made += 100) {
        GameObject& sector = GameObject::Create("Sector");
        for (int row = 0; row < 9; ++row) {
            GameObject& rowObject = GameObject::Create("Row", &sector.GetTransform());
            for (int t = 0; t < 10; ++t) GameObject::Create("Target", &rowObject.GetTransform()).AddComponent<Target>();
        }
        roots.push_back(&sector);
    }
    return roots;
}

void DestroyInOneFrame(benchmark::State& state, bool sectors) {
    const int count = static_cast<int>(state.range(0));
    Runtime runtime;
    double seconds = 0;
    for (auto _ : state) {
        std::vector<GameObject*> roots = Spawn(count, sectors);
        runtime.Tick(kFrame);  // Start: routines and invokes are running
        const auto begin = std::chrono::steady_clock::now();
        for (GameObject* root : roots) Destroy(*root);
        runtime.Tick(kFrame);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["us/object"] = seconds * 1e6 / static_cast<double>(state.iterations()) / count;
}

void BM_DestroyObjectsInOneFrame(benchmark::State& state) { DestroyInOneFrame(state, false); }
BENCHMARK(BM_DestroyObjectsInOneFrame)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DestroySectorsInOneFrame(benchmark::State& state) { DestroyInOneFrame(state, true); }
BENCHMARK(BM_DestroySectorsInOneFrame)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Behaviours that only hold state (most of a scene) and ones that update every frame.
class Quiet : public Behaviour {
public:
    int value = 0;
};

class Ticking : public Behaviour {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

// 300 behaviours, 50 of them with Update, on objects three levels deep (the walk up the
// parents that an active-in-hierarchy test would make).
void BM_FrameOf300BehavioursWith50Updating(benchmark::State& state) {
    Runtime runtime;
    int made = 0;
    for (int group = 0; group < 30; ++group) {
        GameObject& root = GameObject::Create("Group");
        GameObject& holder = GameObject::Create("Holder", &root.GetTransform());
        for (int i = 0; i < 10; ++i, ++made) {
            GameObject& object = GameObject::Create("Item", &holder.GetTransform());
            if (made % 6 == 0)
                object.AddComponent<Ticking>();
            else
                object.AddComponent<Quiet>();
        }
    }
    runtime.Tick(kFrame);
    for (auto _ : state) runtime.Tick(kFrame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOf300BehavioursWith50Updating)->Unit(benchmark::kMicrosecond);

}  // namespace
