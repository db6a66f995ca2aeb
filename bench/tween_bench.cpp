// Tween engine costs: one update pass over many running tweens, a whole frame around them,
// creating and recycling tweens, and the eases themselves.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs only the tween pass of a frame, so the time is the tween engine's own.
void TweenPass(Runtime& runtime) {
    // Stands in for the clock step of a tick. Both deltas are set, so a tween advances whether it
    // follows scaled or unscaled time.
    Clock& clock = runtime.GetClock();
    clock.deltaTime = clock.unscaledDeltaTime = kFrame;
    TweenManager::Get().OnPhase(FramePhase::Tweens);
}

void BM_UpdateFloatTweens(benchmark::State& state) {
    Runtime runtime;
    const auto count = static_cast<size_t>(state.range(0));
    // Sized once and never resized: each tween's getter and setter hold a reference to one
    // element, which a reallocation would leave dangling.
    std::vector<float> values(count, 0.0f);
    // Endless loops keep the load constant. A single one-second run would be over after about 60
    // passes, and the rest of the benchmark would time an idle engine.
    for (auto& v : values) Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // An untimed pass first, so work done only when a tween starts is left out of the result.
    TweenPass(runtime);
    for (auto _ : state) TweenPass(runtime);
    benchmark::DoNotOptimize(values.data());
    // Counts one item per tween and pass, so the reported rate is tween updates per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(10000);

void BM_UpdateTransformMoves(benchmark::State& state) {
    Runtime runtime;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Transform& t = GameObject::Create("moving").GetTransform();
        Tweens::DOLocalMove(t, {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    TweenPass(runtime);
    for (auto _ : state) TweenPass(runtime);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateTransformMoves)->Arg(10000);

// Sequences of a jump joined with a scale, an interval and a callback, looping.
void BM_UpdateSequences(benchmark::State& state) {
    Runtime runtime;
    int calls = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Transform& t = GameObject::Create("jumping").GetTransform();
        // The jump and the scale share the first 0.5 seconds, the interval runs to 0.7 and the
        // callback ends the loop, so one cycle takes about 0.7 * 60 = 42 passes.
        Tweens::Sequence()
            .Append(Tweens::DOJump(t, {1, 0, 1}, 2, 2, 0.5f))
            .Join(Tweens::DOScale(t, 1, 0.5f).SetEase(Ease::OutBack))
            .AppendInterval(0.2f)
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
    }
    TweenPass(runtime);
    for (auto _ : state) TweenPass(runtime);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateSequences)->Arg(2500);

// A whole headless frame (every phase) with the float tweens running.
void BM_FrameWithFloatTweens(benchmark::State& state) {
    Runtime runtime;
    std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
    for (auto& v : values) Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    runtime.Tick(kFrame);
    // Same tweens and count as BM_UpdateFloatTweens, so the gap between the two results is roughly
    // what the other phases of a frame cost.
    for (auto _ : state) runtime.Tick(kFrame);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithFloatTweens)->Arg(10000);

// Creating a tween and retiring it; after the first round every slot comes from the pool.
void BM_CreateAndRecycle(benchmark::State& state) {
    Runtime runtime;
    float value = 0;
    std::vector<Tween> tweens(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto& t : tweens) t = Tweens::To([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 1.0f);
        for (auto& t : tweens) t.Kill();
        // The pass is inside the timed loop, so a round covers creating the tweens, killing them
        // and the update that follows.
        TweenPass(runtime);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndRecycle)->Arg(1000);

void BM_DelayedCalls(benchmark::State& state) {
    Runtime runtime;
    int fired = 0;
    for (auto _ : state) {
        // With a delay of zero the calls are due at the pass right below, so they do not pile up
        // from round to round.
        for (int64_t i = 0; i < state.range(0); ++i) Tweens::DelayedCall(0, [&fired] { ++fired; });
        TweenPass(runtime);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DelayedCalls)->Arg(1000);

void BM_EvaluateEases(benchmark::State& state) {
    float sum = 0;
    for (auto _ : state) {
        // Walks the enum by number, which relies on its values being contiguous from 0 up to
        // InOutBounce; an ease placed after that one is not measured. The inputs run from 0.00 to
        // 0.99, so 1 itself is not evaluated.
        for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e)
            for (int i = 0; i < 100; ++i) sum += EvaluateEase(static_cast<Ease>(e), static_cast<float>(i) / 100);
        benchmark::DoNotOptimize(sum);
    }
    // Must match the two loops above; the + 1 is there because the outer bound is inclusive.
    state.SetItemsProcessed(state.iterations() * (static_cast<int>(Ease::InOutBounce) + 1) * 100);
}
BENCHMARK(BM_EvaluateEases);

}  // namespace
