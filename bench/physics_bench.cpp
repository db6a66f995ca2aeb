// One physics step with 2,000 colliders of which 200 move, in our engine and (when Bullet
// is available) through Bullet's broadphase on the same layout.
//
// Layout: 1,800 static colliders on a 60 x 30 grid, 3 m apart (boxes and spheres of
// varied size, every tenth a trigger), and 200 spheres with rigidbodies teleported along
// the grid's rows each step, so they keep running into the statics.
// The allocation counter below replaces operator new; GCC then flags every delete as
// mismatched, though the library's delete frees what malloc gave.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#ifdef KF_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

// Counts heap allocations, to show that a step allocates nothing once warmed up.
namespace {
std::atomic<size_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

namespace {

constexpr int kColumns = 60;
constexpr int kRows = 30;
constexpr int kMovers = 200;
constexpr float kSpacing = 3.0f;
constexpr float kStep = 0.02f;

// One collider of the static grid: a box or a sphere, solid or a trigger.
struct GridCollider {
    bool box;
    bool trigger;
    Engine::Vector3 position;
    Engine::Vector3 size;  // box size; sphere: size.x is the radius
};

std::vector<GridCollider> GridColliders() {
    std::vector<GridCollider> out;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const int i = row * kColumns + col;
            const float s = 1.0f + 0.25f * static_cast<float>(i % 4);
            out.push_back({i % 2 == 0, i % 10 == 0, Engine::Vector3(col * kSpacing, 0, row * kSpacing), Engine::Vector3(s, s, s)});
        }
    return out;
}

// Where mover i is at step n: along a row, wrapping over the grid's length.
Engine::Vector3 MoverPosition(int i, int64_t step) {
    const float length = kColumns * kSpacing;
    const float x = std::fmod(static_cast<float>(i) * 7.3f + static_cast<float>(step) * 0.15f, length);
    return {x, 0.3f * static_cast<float>(i % 3), static_cast<float>(i % kRows) * kSpacing};
}

struct KfScene {
    Engine::Runtime runtime;
    std::vector<Engine::Rigidbody*> movers;

    KfScene() {
        using namespace Engine;
        for (const GridCollider& s : GridColliders()) {
            GameObject& go = GameObject::Create("Static");
            go.GetTransform().SetPosition(s.position);
            if (s.box) {
                auto& box = go.AddComponent<BoxCollider>();
                box.SetSize(s.size);
                box.SetIsTrigger(s.trigger);
            } else {
                auto& sphere = go.AddComponent<SphereCollider>();
                sphere.SetRadius(s.size.x * 0.5f);
                sphere.SetIsTrigger(s.trigger);
            }
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject& go = GameObject::Create("Mover");
            go.GetTransform().SetPosition(MoverPosition(i, 0));
            go.AddComponent<SphereCollider>().SetRadius(0.4f);
            auto& body = go.AddComponent<Rigidbody>();
            body.SetUseGravity(false);
            movers.push_back(&body);
        }
    }

    void Move(int64_t step) {
        for (int i = 0; i < kMovers; ++i) {
            movers[static_cast<size_t>(i)]->SetPosition(MoverPosition(i, step));
            movers[static_cast<size_t>(i)]->SetVelocity(Engine::Vector3(7.5f, 0, 0));
        }
    }
};

void BM_KfPhysicsStep(benchmark::State& state) {
    KfScene scene;
    Engine::PhysicsWorld& world = Engine::Physics::World();
    int64_t step = 0;
    for (int i = 0; i < 50; ++i) {  // warm up: lists sorted, vectors at their working size
        scene.Move(++step);
        world.Step(kStep);
    }
    const size_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        scene.Move(++step);
        world.Step(kStep);
    }
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
    state.counters["allocs/step"] = static_cast<double>(g_allocations.load() - allocationsBefore) /
                                    static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_KfPhysicsStep)->Unit(benchmark::kMicrosecond);

// One ray across the whole grid, with and without AutoSyncTransforms. Nothing moved, so
// neither reads a transform: the figures should match.
void BM_KfRaycast(benchmark::State& state) {
    KfScene scene;
    Engine::Physics::SetAutoSyncTransforms(state.range(0) != 0);
    Engine::Physics::Simulate(kStep);
    Engine::RaycastHit hit;
    for (auto _ : state) {
        const bool found = Engine::Physics::Raycast(Engine::Vector3(-5, 0, 3 * kSpacing), Engine::Vec3::Right, hit);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_KfRaycast)->Arg(1)->Arg(0)->ArgName("autoSync")->Unit(benchmark::kMicrosecond);

// A frame's worth of queries after the 200 movers moved: 100 rays (half along the rows, half
// along the columns) or 100 sphere casts of radius 0.5, each reporting the nearest hit.
constexpr int kQueries = 100;

Engine::Ray QueryRay(int i) {
    const float lane = static_cast<float>(i / 2 % kRows) * kSpacing + 0.4f;
    if (i % 2 == 0) return Engine::Ray(Engine::Vector3(-5, 0.2f, lane), Engine::Vec3::Right);
    return Engine::Ray(Engine::Vector3(static_cast<float>(i % kColumns) * kSpacing + 0.4f, 0.2f, -5), Engine::Vec3::Forward);
}

template <class Query>
void QueriesAfterMoves(benchmark::State& state, Query&& query) {
    KfScene scene;
    Engine::Physics::Simulate(kStep);
    int64_t step = 0;
    int hits = 0;
    for (auto _ : state) {
        scene.Move(++step);
        for (int i = 0; i < kQueries; ++i) hits += query(QueryRay(i)) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/frame"] =
        static_cast<double>(hits) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_Kf100RaycastsAfter200Moves(benchmark::State& state) {
    Engine::RaycastHit hit;
    QueriesAfterMoves(state, [&hit](const Engine::Ray& ray) { return Engine::Physics::Raycast(ray, hit); });
}
BENCHMARK(BM_Kf100RaycastsAfter200Moves)->Unit(benchmark::kMicrosecond);

void BM_Kf100SphereCastsAfter200Moves(benchmark::State& state) {
    Engine::RaycastHit hit;
    QueriesAfterMoves(state, [&hit](const Engine::Ray& ray) { return Engine::Physics::SphereCast(ray, 0.5f, hit); });
}
BENCHMARK(BM_Kf100SphereCastsAfter200Moves)->Unit(benchmark::kMicrosecond);

#ifdef KF_HAVE_BULLET

struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> movers;

    BulletScene() {
        world.setForceUpdateAllAabbs(false);  // Bullet's best case: statics keep their boxes
        for (const GridCollider& s : GridColliders()) {
            btCollisionShape* shape = s.box ? static_cast<btCollisionShape*>(new btBoxShape(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f))
                                            : new btSphereShape(s.size.x * 0.5f);
            shapes.emplace_back(shape);
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.position.x, s.position.y, s.position.z)));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            object->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(object));
        }
        auto* moverShape = new btSphereShape(0.4f);
        shapes.emplace_back(moverShape);
        for (int i = 0; i < kMovers; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(moverShape);
            object->setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(object.get());
            movers.push_back(object.get());
            objects.push_back(std::move(object));
        }
        Move(0);
        world.performDiscreteCollisionDetection();
    }

    ~BulletScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }

    void Move(int64_t step) {
        for (int i = 0; i < kMovers; ++i) {
            const Engine::Vector3 p = MoverPosition(i, step);
            movers[static_cast<size_t>(i)]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
    }
};

// Bullet's broadphase alone: boxes of the moved objects, then the pair cache.
void BM_BulletBroadphase(benchmark::State& state) {
    BulletScene scene;
    int64_t step = 0;
    for (auto _ : state) {
        scene.Move(++step);
        scene.world.updateAabbs();
        scene.world.computeOverlappingPairs();
    }
    state.counters["pairs"] = static_cast<double>(scene.world.getPairCache()->getNumOverlappingPairs());
}
BENCHMARK(BM_BulletBroadphase)->Unit(benchmark::kMicrosecond);

// Broadphase plus Bullet's narrowphase (contact manifolds for every pair), no solver.
void BM_BulletDiscreteCollision(benchmark::State& state) {
    BulletScene scene;
    int64_t step = 0;
    for (auto _ : state) {
        scene.Move(++step);
        scene.world.performDiscreteCollisionDetection();
    }
}
BENCHMARK(BM_BulletDiscreteCollision)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
