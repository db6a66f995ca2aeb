#pragma once
// Routines: member-function coroutines hosted by a Behaviour.
//
//   Engine::Routine Door::OpenSlowly() {
//       co_await Engine::WaitForSeconds(0.5f);
//       Open();
//   }
//   StartCoroutine(OpenSlowly());
//
// A routine runs at once up to its first wait, then resumes in the frame loop. It ends
// when its host is destroyed or deactivated, or by StopCoroutine. Write routines as
// member functions (the host outlives them), never as capturing lambdas.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/CoroutineCompat.h"

namespace Engine {

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Until, While, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // Seconds / SecondsRealtime: clock value to reach
    std::function<bool()> predicate;  // Until / While
    uint64_t child = 0;               // Child: id of the routine awaited
    int64_t frame = 0;                // frame in which the wait began
    uint64_t pass = 0;                // scheduler pass in which the wait began
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        uint64_t entryId = 0;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

    // Awaiting a routine runs it on the same host; the awaiting one resumes when it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

inline RoutineWait Wait(WaitKind kind, double until = 0, std::function<bool()> predicate = {}, uint64_t child = 0) {
    RoutineWait w;
    w.kind = kind;
    w.until = until;
    w.predicate = std::move(predicate);
    w.child = child;
    return w;
}

namespace detail {
// Fills the suspended routine's wait record; the scheduler does the rest.
void BeginWait(Routine::Handle h, RoutineWait wait);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h, Wait(WaitKind::NextFrame)); }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h, Wait(WaitKind::EndOfFrame)); }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h, Wait(WaitKind::FixedUpdate)); }
    void await_resume() const noexcept {}
};

// Scaled seconds.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Real (unscaled) seconds.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame (after Update) in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h, Wait(WaitKind::Until, 0, std::move(predicate))); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame (after Update) in which the predicate no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h, Wait(WaitKind::While, 0, std::move(predicate))); }
    void await_resume() const noexcept {}
};

}  // namespace Engine
