#pragma once
// One blob: a small sphere entity with a rigid body. Its group (made by the group manager every
// frame) pulls it towards its neighbours; this component holds the blob's own state: parameters
// scaled with its radius, colour, burn level, removal states, the effects acting on it and the
// scratch values of the current physics step.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "blobs/blob_physics_params.h"
#include "blobs/i_active_effect.h"
#include "platform/scene/component.h"

namespace vesk {

class Rigidbody;

class BlobScript final : public Component {
    VESK_COMPONENT(BlobScript)
public:
    BlobScript() = default;
    BlobScript(const BlobScript& other);

    /// The blob belongs to the group the player steers (set by the group manager).
    bool IsControlled = false;
    /// The blob's parameters, scaled with its radius.
    BlobPhysicsParams Params;
    /// Slides: weaker steering, stronger rolling, no damping towards the group's capped velocity.
    bool OnIce = false;
    /// Kept out of its group's simulation (still drawn).
    bool DoNotApplyPhysics = false;
    glm::vec4 OriginalColor{1.0f};
    bool Removed = false;
    bool ToBeDestroyed = false;
    bool Destroyed = false;
    float DestroyedTime = 0;
    // Scratch values of the current step.
    glm::vec3 TmpForceSum{0.0f};
    int TmpLinkCount = 0;
    glm::vec3 TmpPosCache{0.0f};
    float TmpPrevDistanceToCenter = -1;
    /// Set while a contact of the blob's collider lasts.
    bool TouchingGround = false;
    std::vector<std::unique_ptr<IActiveEffect>> ActiveEffects;
    float BurnAmount = 0;
    /// Current radius; the entity's scale is (Radius, Radius, Radius).
    float Radius = 1;
    glm::vec4 Color{1.0f};

    Rigidbody* Body() const { return _body; }
    float VisualRadius() const { return _visualRadius; }
    /// The radius at which Params equal the original parameters.
    float InitialScale() const { return _initialScale; }
    const BlobPhysicsParams& OriginalParams() const { return _originalParams; }

    void SetColor(const glm::vec4& color, bool changeOriginal);
    /// Radius and entity scale := radius; with e = (radius / initial scale)², the visual radius and
    /// the spring constant, bond distance, force distance and rest length scale by e.
    void SetRadius(float radius, bool changeOriginal);
    /// The parameters the blob starts from (not rescaled).
    void SetOriginalParams(const BlobPhysicsParams& blobParams);
    void AddEffect(std::unique_ptr<IActiveEffect> effect) { ActiveEffects.push_back(std::move(effect)); }

    void OnCreate() override;
    void OnCollisionEnter(const Collision&) override { TouchingGround = true; }
    void OnCollisionExit(const Collision&) override { TouchingGround = false; }

private:
    BlobPhysicsParams _originalParams;
    Rigidbody* _body = nullptr;
    float _visualRadius = 1;
    float _initialScale = 1;
};

}  // namespace vesk
