// Message broker: one publication reaching 10 subscribers, as the game's busiest records do.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/reactive/MessageBroker.h"

namespace {

struct Hit {
    int damage = 0;
};

constexpr int kSubscribers = 10;

// The default broker is process-wide: each benchmark starts and ends with it empty.
struct CleanBroker {
    CleanBroker() { Engine::MessageBroker::Default().Clear(); }
    ~CleanBroker() { Engine::MessageBroker::Default().Clear(); }
};

void SubscribeTen(Engine::MessageBroker& broker, long& sink) {
    for (int i = 0; i < kSubscribers; ++i) broker.Receive<Hit>().Subscribe([&sink](const Hit& h) { sink += h.damage; });
}

// The game's usual call: a fresh record per publication.
void BM_PublishByValueTo10Subscribers(benchmark::State& state) {
    Engine::Runtime runtime;
    CleanBroker clean;
    auto& broker = Engine::MessageBroker::Default();
    long sink = 0;
    SubscribeTen(broker, sink);
    int damage = 0;
    for (auto _ : state) broker.Publish(Hit{++damage & 7});
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_PublishByValueTo10Subscribers);

// The broker's own cost, without the record's allocation.
void BM_PublishSharedRecordTo10Subscribers(benchmark::State& state) {
    Engine::Runtime runtime;
    CleanBroker clean;
    auto& broker = Engine::MessageBroker::Default();
    long sink = 0;
    SubscribeTen(broker, sink);
    auto record = std::make_shared<Hit>(Hit{3});
    for (auto _ : state) broker.Publish(record);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_PublishSharedRecordTo10Subscribers);

// Ten frame-delayed subscribers: queueing at publication plus delivery in the next frame.
void BM_PublishFrameDelayedTo10SubscribersAndTick(benchmark::State& state) {
    Engine::Runtime runtime;
    CleanBroker clean;
    auto& broker = Engine::MessageBroker::Default();
    long sink = 0;
    for (int i = 0; i < kSubscribers; ++i) broker.Receive<Hit>().DelayFrame(1).Subscribe([&sink](const Hit& h) { sink += h.damage; });
    runtime.Tick(1.0 / 60.0);  // the services exist from here on
    for (auto _ : state) {
        broker.Publish(Hit{1});
        runtime.Tick(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_PublishFrameDelayedTo10SubscribersAndTick);

}  // namespace
