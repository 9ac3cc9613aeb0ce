/*
 * Keeps a process-wide allocation count and forwards malloc-style hooks to the C allocator. The
 * allocating hooks count before they call through, so failed requests and reallocations count too.
 * Frees subtract nothing, so the count is a running total, not the number of live blocks.
 */
#include "platform/base/alloc_counter.h"

#include <atomic>
#include <cstdlib>

namespace vesk {
namespace {
// Relaxed atomics: driver and audio threads may allocate too; the count is a measurement.
std::atomic<std::uint64_t> g_count{0};
std::atomic<bool> g_active{false};
}  // namespace

std::uint64_t AllocCounter::Count() { return g_count.load(std::memory_order_relaxed); }
bool AllocCounter::Active() { return g_active.load(std::memory_order_relaxed); }
void AllocCounter::Note() { g_count.fetch_add(1, std::memory_order_relaxed); }
void AllocCounter::NoteNew() { g_count.fetch_add(1, std::memory_order_relaxed); }
void AllocCounter::SetActive() { g_active.store(true, std::memory_order_relaxed); }

void* AllocCounter::Malloc(std::size_t size) {
    Note();
    return std::malloc(size);
}
void* AllocCounter::AlignedMalloc(std::size_t size, std::size_t alignment) {
    Note();
    if (alignment < sizeof(void*)) alignment = sizeof(void*);
    // aligned_alloc is given a multiple of the alignment: 20 bytes at 16 become 32, and 0 bytes
    // become one alignment unit.
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}
void AllocCounter::Free(void* p) { std::free(p); }
void AllocCounter::AlignedFree(void* p) { std::free(p); }
void* AllocCounter::Realloc(void* p, std::size_t size) {
    Note();
    return std::realloc(p, size);
}

}  // namespace vesk
