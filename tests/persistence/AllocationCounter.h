#pragma once
// Measures the heap in use while a scope is alive: the peak above its level at the start. Counts
// every operator new of the test program (replaced in AllocationCounter.cpp).
#include <cstddef>

namespace rt::test {

class AllocationPeak {
public:
    AllocationPeak();
    ~AllocationPeak();
    AllocationPeak(const AllocationPeak&) = delete;
    AllocationPeak& operator=(const AllocationPeak&) = delete;
    size_t Peak() const;

private:
    size_t _start;
};

}  // namespace rt::test
