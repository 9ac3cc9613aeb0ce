// Replaces the global operator new/delete so that every heap allocation of the process is counted.
// Linked as an object into each executable (a static library member would not be pulled in).
#include <cstdlib>
#include <new>

#include "platform/base/alloc_counter.h"

namespace {
// The constructor of g_activate runs during static initialisation and marks the counter active in
// any executable that links this object.
struct Activate {
    Activate() { vesk::AllocCounter::SetActive(); }
} g_activate;

void* CountedNew(std::size_t size) {
    vesk::AllocCounter::NoteNew();
    // malloc(0) may return null, which would be taken for exhausted memory, while operator new
    // must return a non-null pointer even for size 0.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
void* CountedNewAligned(std::size_t size, std::size_t al) {
    vesk::AllocCounter::NoteNew();
    if (size == 0) size = 1;
    // Rounds up to a multiple of the alignment, as C11 required for aligned_alloc: 100 bytes at
    // alignment 64 become 163 / 64 * 64 = 128.
    std::size_t rounded = (size + al - 1) / al * al;
    if (void* p = std::aligned_alloc(al, rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow forms must report failure as null, so the bad_alloc is caught here. The attempt
    // has been counted by then.
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t al) { return CountedNewAligned(size, static_cast<std::size_t>(al)); }
void* operator new[](std::size_t size, std::align_val_t al) {
    return CountedNewAligned(size, static_cast<std::size_t>(al));
}
// Every form can use free, because both malloc and aligned_alloc hand out memory that free
// accepts.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
