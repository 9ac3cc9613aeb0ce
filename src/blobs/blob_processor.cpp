/*
 * Runs one fixed step for each blob. A destroyed blob just ages until it is marked Removed; a live
 * one gets its active effects first, then its burn colour, burn decay and destruction test.
 */
#include "blobs/blob_processor.h"

#include <algorithm>

#include "blobs/blob_script.h"
#include "core/math_utils.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"

namespace vesk {

void BlobProcessor::FixedStep(const std::vector<BlobScript*>& blobs) const {
    const float dt = Time::FixedDeltaTime();
    for (BlobScript* blob : blobs) Process(*blob, dt);
}

void BlobProcessor::Process(BlobScript& blob, float dt) {
    if (blob.Destroyed) {
        blob.DestroyedTime += dt;
        if (blob.DestroyedTime > kRemoveAfter) blob.Removed = true;
        return;
    }
    auto& effects = blob.ActiveEffects;
    // Walking backwards lets the last effect fill a finished one's slot: it has already had its
    // turn, so no effect is skipped or applied twice.
    for (int i = static_cast<int>(effects.size()) - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        effects[at]->Apply(blob, dt);
        if (effects[at]->RemainingDuration() <= 0) {
            effects[at] = std::move(effects.back());
            effects.pop_back();
        }
    }
    // Black is reached at BurnAmount 0.5; 0.25 gives a half-dark blob. OriginalColor stays
    // untouched, so the colour returns as the burn decays.
    const float burn = std::clamp(blob.BurnAmount * 2.0f, 0.0f, 1.0f);
    blob.SetColor(MathUtils::Lerp(blob.OriginalColor, glm::vec4(0, 0, 0, 1), burn), false);
    blob.BurnAmount *= 0.99f;
    // Badly burnt (BurnAmount above 0.8 after the decay) blobs are destroyed.
    if (std::clamp(1.0f - blob.BurnAmount * 0.5f, 0.1f, 1.0f) < 0.6f) blob.Destroyed = true;
}

}  // namespace vesk
