/*
 * Pushes a blob with a constant force until its time runs out.
 */
#include "blobs/force_effect.h"

#include "blobs/blob_script.h"
#include "core/draw_helper.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/entity.h"

namespace vesk {

void ForceEffect::Apply(BlobScript& blob, float dt) {
    if (Rigidbody* body = blob.Body()) body->AddForce(_force);
    // Time also passes for a blob without a body, so BlobProcessor can still drop the effect.
    _remainingDuration -= dt;
    DrawHelper::DrawRay(blob.GetTransform().Position(), _force, {1, 0.5f, 0, 1});
}

}  // namespace vesk
