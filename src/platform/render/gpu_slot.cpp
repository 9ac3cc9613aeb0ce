/*
 * Keeps one process-wide record of the backend that frees GPU copies and sends a release there
 * only when the slot's owner serial matches.
 */
#include "platform/render/gpu_slot.h"

namespace vesk {
namespace {
std::uint32_t g_serial = 0;
std::uint32_t g_owner = 0;
void* g_context = nullptr;
GpuResources::ReleaseFn g_fn = nullptr;
}  // namespace

std::uint32_t GpuResources::NewOwnerSerial() {
    return ++g_serial;
}

void GpuResources::SetReleaser(std::uint32_t owner, void* context, ReleaseFn fn) {
    g_owner = owner;
    g_context = context;
    g_fn = fn;
}

void GpuResources::ClearReleaser(std::uint32_t owner) {
    // A late clear from an older backend leaves a newer one's registration in place.
    if (g_owner != owner) return;
    g_owner = 0;
    g_context = nullptr;
    g_fn = nullptr;
}

void GpuResources::Release(GpuKind kind, GpuSlot& slot) {
    if (slot.Owner != 0 && slot.Owner == g_owner && g_fn && slot.Index >= 0)
        g_fn(g_context, kind, slot.Index);
    slot = GpuSlot{};
}

}  // namespace vesk
