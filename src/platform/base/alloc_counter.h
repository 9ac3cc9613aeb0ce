#pragma once
// Counts heap allocations made by the process: operator new (replaced in the binary by the
// alloc_hooks object) plus every allocator that is routed here (physics, font rasteriser).
// The sanitizer build does not replace operator new; Active() is then false.
#include <cstddef>
#include <cstdint>

namespace vesk {

class AllocCounter {
public:
    /// Total counted allocations since start.
    static std::uint64_t Count();
    /// True when operator new is counted in this binary.
    static bool Active();
    /// Counts one allocation made outside operator new (library allocator hooks call this).
    static void Note();

    /// Counting allocator functions for libraries with malloc-style hooks.
    static void* Malloc(std::size_t size);
    static void* AlignedMalloc(std::size_t size, std::size_t alignment);
    static void Free(void* p);
    static void AlignedFree(void* p);
    static void* Realloc(void* p, std::size_t size);

    // Used by the operator new replacement.
    static void NoteNew();
    static void SetActive();
};

/// Counts allocations between construction and Delta().
class AllocScope {
public:
    AllocScope() : _start(AllocCounter::Count()) {}
    std::uint64_t Delta() const { return AllocCounter::Count() - _start; }

private:
    std::uint64_t _start;
};

}  // namespace vesk
