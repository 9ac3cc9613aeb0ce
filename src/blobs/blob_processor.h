#pragma once
// The per-blob pass of each fixed step: time of destroyed blobs towards removal, active effects,
// and burning (darkening, decay, and destruction of badly burnt blobs).
#include <vector>

namespace vesk {

class BlobScript;

class BlobProcessor {
public:
    /// Destroyed blobs older than this many seconds are removed.
    static constexpr float kRemoveAfter = 5.0f;

    void FixedStep(const std::vector<BlobScript*>& blobs) const;
    /// One blob's step of `dt` seconds.
    static void Process(BlobScript& blob, float dt);
};

}  // namespace vesk
