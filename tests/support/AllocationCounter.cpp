#include "support/AllocationCounter.h"

#include <cstdlib>

// Belongs to the sanitizer runtimes' public interface; weak, so a build without them links
// and sees a null function.
extern "C" int __sanitizer_install_malloc_and_free_hooks(  // NOLINT(bugprone-reserved-identifier)
    void (*onMalloc)(const volatile void*, size_t), void (*onFree)(const volatile void*)) __attribute__((weak));

namespace Engine::Testing {
namespace {

// Per thread: a worker thread of the engine (the HTTP client) allocates as it likes.
thread_local int t_depth = 0;
thread_local size_t t_count = 0;
thread_local size_t t_largest = 0;

void OnMalloc(const volatile void*, size_t bytes) {
    if (t_depth == 0) return;
    ++t_count;
    if (bytes > t_largest) t_largest = bytes;
}
void OnFree(const volatile void*) {}

bool Install() {
    if (!__sanitizer_install_malloc_and_free_hooks || __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) == 0) return false;
    // Seen to count: a malloc behind a volatile pointer cannot be optimised away.
    void* (*volatile allocate)(size_t) = std::malloc;
    AllocationCounter probe;
    void* block = allocate(16);
    const bool counted = probe.Count() == 1;
    std::free(block);
    return counted;
}

}  // namespace

bool AllocationCounter::Available() {
    static const bool installed = Install();
    return installed;
}

AllocationCounter::AllocationCounter() {
    if (t_depth++ == 0) t_count = t_largest = 0;
}

AllocationCounter::~AllocationCounter() { --t_depth; }

size_t AllocationCounter::Count() const { return t_count; }
size_t AllocationCounter::LargestBytes() const { return t_largest; }

}  // namespace Engine::Testing
