#pragma once
// Counts the heap allocations made on the calling thread while a counter lives, and the
// largest one. It rides on the sanitizer runtime's allocation hooks, so it works in the
// sanitized test build and reports itself unavailable anywhere else (tests then skip).
//
//   if (!AllocationCounter::Available()) GTEST_SKIP() << AllocationCounter::kUnavailable;
//   AllocationCounter counter;
//   StepFrames(1);
//   EXPECT_EQ(counter.Count(), 0u);
#include <cstddef>

namespace Engine::Testing {

class AllocationCounter {
public:
    static constexpr const char* kUnavailable = "allocations are counted in the sanitized build only";

    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // The hooks are installed and seen to count.
    static bool Available();
    size_t Count() const;
    size_t LargestBytes() const;
};

}  // namespace Engine::Testing
