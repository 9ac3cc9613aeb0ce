/*
 * Keeps a blob's radius, entity scale and spring parameters in step. OnCreate sets the defaults
 * and looks up the body, which a copied blob lacks until then; SetRadius later derives Params from
 * the stored originals.
 */
#include "blobs/blob_script.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/entity.h"

namespace vesk {

// Effects are owned by one blob; a clone starts without them.
BlobScript::BlobScript(const BlobScript& other)
    : Component(other),
      IsControlled(other.IsControlled),
      Params(other.Params),
      OnIce(other.OnIce),
      DoNotApplyPhysics(other.DoNotApplyPhysics),
      OriginalColor(other.OriginalColor),
      BurnAmount(other.BurnAmount),
      Radius(other.Radius),
      Color(other.Color),
      _originalParams(other._originalParams),
      _visualRadius(other._visualRadius),
      _initialScale(other._initialScale) {}

void BlobScript::OnCreate() {
    _originalParams = BlobPhysicsParams{};
    Params = BlobPhysicsParams{};
    _body = GetEntity().GetComponent<Rigidbody>();
    OriginalColor = Color;
    // Passing true makes the starting radius the reference, so the ratio is 1 and Params equal the
    // originals.
    SetRadius(Radius, true);
}

void BlobScript::SetColor(const glm::vec4& color, bool changeOriginal) {
    Color = color;
    if (changeOriginal) OriginalColor = color;
}

void BlobScript::SetRadius(float radius, bool changeOriginal) {
    Radius = radius;
    if (changeOriginal) _initialScale = radius;
    GetTransform().SetLocalScale(glm::vec3(radius));
    const float ratio = radius / _initialScale;
    const float e = ratio * ratio;
    _visualRadius = _initialScale * e;
    Params.SpringConstant = e * _originalParams.SpringConstant;
    Params.BondFormingDistance = e * _originalParams.BondFormingDistance;
    Params.MaxSpringForceDistance = e * _originalParams.MaxSpringForceDistance;
    Params.SpringRestLength = e * _originalParams.SpringRestLength;
}

void BlobScript::SetOriginalParams(const BlobPhysicsParams& blobParams) {
    _originalParams = blobParams;
    Params = blobParams.Clone();
}

}  // namespace vesk
