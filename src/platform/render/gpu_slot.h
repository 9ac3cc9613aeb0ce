#pragma once
// The link from a mesh or texture to its copy on the GPU. The backend that uploads an object fills
// its slot; when the object dies it asks that backend to free the copy. A slot made by a backend
// that no longer exists is ignored (its serial no longer matches).
#include <cstdint>

namespace vesk {

enum class GpuKind : int { Mesh = 0, Texture = 1 };

struct GpuSlot {
    std::int32_t Index = -1;
    std::uint32_t Owner = 0;    ///< serial of the backend that made the copy; 0 = none
    std::uint32_t Version = 0;  ///< the data version the copy holds
};

class GpuResources {
public:
    using ReleaseFn = void (*)(void* context, GpuKind kind, std::int32_t index);
    /// A fresh serial for a backend.
    static std::uint32_t NewOwnerSerial();
    /// The backend with `owner` frees copies through `fn` (one backend at a time).
    static void SetReleaser(std::uint32_t owner, void* context, ReleaseFn fn);
    static void ClearReleaser(std::uint32_t owner);
    /// Frees the copy behind `slot` if its backend still lives, and empties the slot.
    static void Release(GpuKind kind, GpuSlot& slot);
};

}  // namespace vesk
