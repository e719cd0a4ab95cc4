/*
 * Replaces the global operator new and delete to keep a running total of heap bytes, and
 * AllocationPeak reports how far it rose above its start. Counted adds and Release subtracts the
 * usable size of a block, so both sides agree. The total runs with or without a scope; the peak is
 * one shared value that a new scope resets.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_current{0};
std::atomic<size_t> g_peak{0};
std::atomic<int> g_scopes{0};

void* Counted(void* p) {
    if (!p) throw std::bad_alloc();
    const size_t now = g_current.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    if (g_scopes.load(std::memory_order_relaxed) > 0) {
        size_t peak = g_peak.load();
        // A failed exchange reloads peak, so the loop ends once this total is stored or one at
        // least as high is found.
        while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {}
    }
    return p;
}

void Release(void* p) {
    if (!p) return;
    g_current.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void* Aligned(size_t n, std::align_val_t a) {
    const auto al = static_cast<size_t>(a);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc may require: 20 bytes at
    // 16 become 35 / 16 * 16 = 32.
    return Counted(std::aligned_alloc(al, (n + al - 1) / al * al));
}

}  // namespace

// malloc(0) may return null, which Counted would turn into bad_alloc.
void* operator new(size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    void* p = std::malloc(n ? n : 1);
    // Null must not reach Counted here, since its throw would end the program in a noexcept
    // function.
    return p ? Counted(p) : nullptr;
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    void* p = std::malloc(n ? n : 1);
    return p ? Counted(p) : nullptr;
}
void* operator new(size_t n, std::align_val_t a) { return Aligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return Aligned(n, a); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Release(p); }

namespace rt::test {

AllocationPeak::AllocationPeak() : _start(g_current.load()) {
    g_peak.store(_start);
    g_scopes.fetch_add(1);
}

AllocationPeak::~AllocationPeak() { g_scopes.fetch_sub(1); }

size_t AllocationPeak::Peak() const {
    const size_t peak = g_peak.load();
    // A scope opened later can reset the peak below _start; the unsigned difference would then
    // wrap.
    return peak > _start ? peak - _start : 0;
}

}  // namespace rt::test
