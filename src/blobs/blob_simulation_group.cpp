/*
 * Moves one group of blobs through a physics step. FixedStep caches positions, turns bonds between
 * close pairs into spring forces, damps blobs leaving the centre, may mark one blob for
 * absorption, then rolls the group along the steering direction and rewrites the velocities. The
 * stages share two lists in which index i means the same blob, and scratch fields on BlobScript
 * carry values between them. Order matters: link counts must be complete before the weak-bond
 * boost, and the centre must be known before escape damping, absorption and rolling use it.
 */
#include "blobs/blob_simulation_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "blobs/blob_group_manager.h"
#include "blobs/blob_script.h"
#include "core/draw_helper.h"
#include "platform/base/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {

// The unit vector of v, or zero for a zero vector (a pair at distance 0 gets no force).
glm::vec3 Unit(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 0 ? v / len : glm::vec3(0.0f);
}

glm::vec3 PositionOf(const Rigidbody* rb) {
    return rb->GetTransform().Position();
}

constexpr float kSphereVolume = 4.1887903f;  // 4π/3

}  // namespace

void BlobSimulationGroup::Init(float, float, float, float movementForceMult,
                               float rotationalMovementForceMult, bool mixColors,
                               float differentColorForceMult) {
    _movementForceMult = movementForceMult;
    _rotationalMovementForceMult = rotationalMovementForceMult;
    _mixColors = mixColors;
    _differentColorForceMult = differentColorForceMult;
}

void BlobSimulationGroup::AddBlob(Rigidbody* rigidBody, BlobScript* blobScript) {
    // Both lists grow together, because the step pairs _rbs[i] with _blobScripts[i].
    _rbs.Add(rigidBody);
    _blobScripts.Add(blobScript);
    if (blobScript->IsControlled) ++ControlledBlobCount;
}

void BlobSimulationGroup::RecalculateControlledElementCount() {
    // Needed when IsControlled changes after AddBlob, which counts the flag as it was at that
    // moment.
    ControlledBlobCount = 0;
    for (BlobScript* b : _blobScripts)
        if (b->IsControlled) ++ControlledBlobCount;
}

void BlobSimulationGroup::ClearBlobs() {
    _rbs.Clear();
    ControlledBlobCount = 0;
}

float BlobSimulationGroup::PercentToNormalizedDamping(float percent) {
    // 10 percent keeps 0.9 of the component per step; 100 or more keeps nothing, and a negative
    // value keeps it whole.
    return std::clamp(1.0f - percent / 100.0f, 0.0f, 1.0f);
}

void BlobSimulationGroup::Reset() {
    // Runs on allocation and on release, so a pooled group carries no blobs or steering over to
    // its next use. Settings from Init and the damping values stay.
    _blobScripts.Clear();
    _rbs.Clear();
    _rbCenter = glm::vec3(0.0f);
    _movementForceDir = glm::vec3(0.0f);
    ControlledBlobCount = 0;
}

void BlobSimulationGroup::FixedStep() {
    const int n = _rbs.Count();
    for (int i = 0; i < n; ++i) {
        _blobScripts[i]->TmpPosCache = PositionOf(_rbs[i]);
        _blobScripts[i]->TmpLinkCount = 0;
    }
    PairForces();

    // Blobs with few bonds would drift off; they pull five times as hard.
    int groundCount = 0;
    for (int i = 0; i < n; ++i) {
        BlobScript& b = *_blobScripts[i];
        // The boost acts on the whole sum, pushes included. In a group of two, each blob has at
        // most one link, so both get it.
        if (b.TmpLinkCount < 3) b.TmpForceSum *= 5.0f;
        if (b.TouchingGround) ++groundCount;
    }
    for (int i = 0; i < n; ++i) {
        BlobScript& b = *_blobScripts[i];
        if (b.Destroyed) b.TmpForceSum *= 0.1f;
        _rbs[i]->AddForce(b.TmpForceSum);
        // PairForces only adds to the sum, so it has to be zero again before the next step.
        b.TmpForceSum = glm::vec3(0.0f);
    }
    // The means below divide by n.
    if (n == 0) return;

    glm::vec3 sum(0.0f);
    for (int i = 0; i < n; ++i) sum += PositionOf(_rbs[i]);
    _rbCenter = sum / static_cast<float>(n);

    // Damp the outward part of the velocity of blobs moving away from the centre.
    const float escapeKeep = PercentToNormalizedDamping(EscapeVelocityDampingPercent);
    float distanceSum = 0;
    for (int i = 0; i < n; ++i) {
        BlobScript& b = *_blobScripts[i];
        const glm::vec3 offset = b.GetTransform().Position() - _rbCenter;
        const float dist = glm::length(offset);
        // The previous distance starts at -1, so a new blob counts as moving away in its first
        // step.
        if (b.TmpPrevDistanceToCenter < dist) {
            const glm::vec3 u = Unit(offset);
            const glm::vec3 v = _rbs[i]->Velocity();
            // Only outward speed is damped: with a keep factor of 0.9, an outward 5 becomes 4.5,
            // while sideways motion stays. Inward motion gives o = 0 and changes nothing.
            const float o = std::max(0.0f, glm::dot(u, v));
            _rbs[i]->SetVelocity((v - u * o) + u * o * escapeKeep);
        }
        distanceSum += dist;
        b.TmpPrevDistanceToCenter = dist;
    }
    const float avg = distanceSum / static_cast<float>(n);
    // The average is zero when every blob sits on the centre, as a lone blob does.
    if (avg > 0) Absorb(avg);
    SteerAndShape(groundCount);
}

// Visits each pair once and gives its two blobs opposite forces, so bonds alone don't push the
// group as a whole. Positions come from the cache filled by FixedStep.
void BlobSimulationGroup::PairForces() {
    const int n = _rbs.Count();
    const float dt = Time::FixedDeltaTime();
    Random& rng = Random::Engine();
    for (int i = 0; i < n; ++i) {
        BlobScript& a = *_blobScripts[i];
        for (int j = i + 1; j < n; ++j) {
            BlobScript& b = *_blobScripts[j];
            const glm::vec3 d = b.TmpPosCache - a.TmpPosCache;
            const float s = glm::dot(d, d);
            const float bond = (a.Params.BondFormingDistance + b.Params.BondFormingDistance) * 0.5f;
            // Squared lengths are compared, so pairs out of reach cost no square root and count as
            // no link.
            if (s > bond * bond) continue;
            ++a.TmpLinkCount;
            ++b.TmpLinkCount;
            const glm::vec3 colorDiff = glm::abs(glm::vec3(a.Color) - glm::vec3(b.Color));
            // Dividing by √3, the distance from black to white in RGB, brings the colour
            // difference to 0..1.
            const float t = std::clamp(glm::length(colorDiff) / 1.7320508f, 0.0f, 1.0f);
            const float dist = std::sqrt(s);
            const float k = (a.Params.SpringConstant + b.Params.SpringConstant) * 0.5f;
            const float rest = (a.Params.SpringRestLength + b.Params.SpringRestLength) * 0.5f;
            // This growth comes on top of the scaling already in Params. If both blobs grew from 1
            // to 1.2, the rest length is 1.44 × 1.2 = 1.728 times the original.
            const float ratio = (a.Radius + b.Radius) / (a.InitialScale() + b.InitialScale());
            // Positive means too close, negative means stretched. With k = 1 and a rest distance
            // of 2, a distance of 1.5 gives a push of 0.5, while a distance of 4 gives -2, cut to
            // -1.
            float f = std::clamp(k * (rest * ratio - dist), -1.0f, 1.0f);
            // A stretched bond pulls; blobs of very different colours pull less. Pushes stay whole.
            if (f < 0) f *= 1.0f - t * (1.0f - _differentColorForceMult);
            // d points from a to b, so a positive f drives a away from b. The random factor is
            // drawn once per pair and shared by both ends.
            const glm::vec3 force = -Unit(d) * f * rng.Range(0.6f, 1.4f);
            a.TmpForceSum += force;
            b.TmpForceSum -= force;
            if (_mixColors) {
                const glm::vec4 m = (a.Color + b.Color) * 0.5f;
                a.Color = a.Color + (m - a.Color) * (dt * 0.1f);
                // BlobProcessor rebuilds Color from OriginalColor for each live blob, so the mixed
                // colour would be lost if it were not stored here too.
                a.OriginalColor = a.Color;
            }
            DrawHelper::DrawLine(a.GetTransform().Position(), b.GetTransform().Position(), {0, 1, 0, 1});
        }
    }
}

// When the members' volume fills the sphere around the centre (radius: mean distance plus a
// blob radius) beyond the manager's threshold, the innermost blob goes and the others grow to
// take over its volume, so the group keeps its total volume.
void BlobSimulationGroup::Absorb(float avg) {
    const int n = _rbs.Count();
    // A lone blob has no other to take over its volume.
    if (n < 2) return;
    // The first blob's radius stands for all in the fill estimate. Ten blobs of radius 1 at a mean
    // distance of 1.5 give 10 / 2.5³ = 0.64.
    const float r = _blobScripts[0]->Radius;
    const float big = avg + r;
    const float fill =
        (r * r * r * kSphereVolume * static_cast<float>(n)) / (big * big * big * kSphereVolume);
    const float threshold = Manager ? Manager->FillRateThreshold : 1.0f;
    if (!(fill > threshold)) return;
    int nearest = 0;
    float nearestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        const float d = glm::length(_blobScripts[i]->GetTransform().Position() - _rbCenter);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = i;
        }
    }
    BlobScript& absorbed = *_blobScripts[nearest];
    // Only the mark is set here; the blob stays in the lists and is still steered in this step.
    absorbed.ToBeDestroyed = true;
    DrawHelper::DrawPointAsBox(absorbed.GetTransform().Position(), 2, {0, 0, 0, 1});
    float otherVolume = 0;
    for (int i = 0; i < n; ++i)
        if (i != nearest) otherVolume += std::pow(_blobScripts[i]->Radius, 3.0f);
    if (otherVolume <= 0) return;
    const float absorbedVolume = std::pow(absorbed.Radius, 3.0f);
    // Volume goes with the radius cubed, so one common factor keeps the sum. With eight blobs of
    // radius 1, c = cbrt(8 / 7), about 1.046. SetRadius then also stiffens and lengthens the bonds
    // of the survivors.
    const float c = std::cbrt((otherVolume + absorbedVolume) / otherVolume);
    for (int i = 0; i < n; ++i)
        if (i != nearest) _blobScripts[i]->SetRadius(_blobScripts[i]->Radius * c, false);
}

void BlobSimulationGroup::SteerAndShape(int groundCount) {
    const int n = _rbs.Count();
    const glm::vec3 up(0, 1, 0);
    // The horizontal roll axis, at right angles to the steering. Steering along +z gives +x, so a
    // blob above the centre is pushed forward, one in front down and one below back. Without
    // steering it is zero and so is the rolling force.
    const glm::vec3 side = Unit(-glm::cross(_movementForceDir, up));
    glm::vec3 velocitySum(0.0f);
    for (int i = 0; i < n; ++i) velocitySum += _rbs[i]->Velocity();
    const glm::vec3 avgVel = velocitySum / static_cast<float>(n);
    // A group with no blob on the ground still gets a fifth of the steering force; one touching
    // blob is enough for all of it.
    const float groundFactor = std::clamp(static_cast<float>(groundCount) + 0.2f, 0.0f, 1.0f);
    const float grounded = groundCount > 0 ? 1.0f : 0.0f;

    for (int i = 0; i < n; ++i) {
        Rigidbody& rb = *_rbs[i];
        const BlobScript& b = *_blobScripts[i];
        const glm::vec3 rel = PositionOf(&rb) - _rbCenter;
        // Blobs at or beyond their own bond distance from the centre get neither rolling nor
        // steering force.
        if (!(glm::length(rel) < b.Params.BondFormingDistance)) continue;
        const glm::vec3 torqueForce = glm::cross(side, Unit(rel)) * _rotationalMovementForceMult;
        // Blobs already moving at 30 or more in their rolling direction get no further force.
        if (!(glm::dot(Unit(torqueForce), rb.Velocity()) < 30.0f)) continue;
        const float sp = std::clamp(glm::length(avgVel) / 10.0f, 0.0f, 1.0f);
        // On ice the drive fades as the group speeds up: an average speed of 5 gives 0.5² × 0.2 =
        // 0.05, and from 10 on it is zero.
        const float drive = b.OnIce ? (1 - sp) * (1 - sp) * 0.2f : 1.0f;
        rb.AddForce(torqueForce * (b.OnIce ? 1.4f : 1.0f));
        rb.AddForce(_movementForceDir * drive * groundFactor * (2 * _movementForceMult));
        DrawHelper::DrawRay(PositionOf(&rb), Unit(torqueForce), {0, 0, 1, 1});
    }

    // A group in the air keeps its average and cross-steering velocity undamped.
    const float extra = PercentToNormalizedDamping(ExtraVelocityDampingPercent * grounded);
    const float internal = PercentToNormalizedDamping(InternalVelocityDampingPercent);
    const float avgKeep = PercentToNormalizedDamping(AvgVelocityDampingPercent * grounded);
    glm::vec3 target(avgVel.x * avgKeep, avgVel.y, avgVel.z * avgKeep);
    // The cap covers x and z, so falling speed is left alone. With a cap of 5, a target of x = 6
    // and z = 8 has length 10 and becomes 3 and 4.
    const float horizontal = std::sqrt(target.x * target.x + target.z * target.z);
    if (horizontal > SpeedCap && horizontal > 0) {
        const float k = SpeedCap / horizontal;
        target.x *= k;
        target.z *= k;
    }
    const bool steering = glm::length(_movementForceDir) > 0.01f;
    const glm::vec3 u = Unit(_movementForceDir);
    for (int i = 0; i < n; ++i) {
        Rigidbody& rb = *_rbs[i];
        const BlobScript& b = *_blobScripts[i];
        const glm::vec3 v = rb.Velocity();
        // Blobs on ice keep the raw average, free of its damping and cap. Each blob's deviation
        // from the average shrinks by the internal factor either way.
        const glm::vec3 base = b.OnIce ? avgVel : target;
        glm::vec3 w = base + (v - avgVel) * internal;
        if (!b.OnIce && steering) {
            // Splitting off the part along the steering lets the sideways rest be damped, so the
            // group turns into a new direction instead of drifting.
            const glm::vec3 along = glm::dot(w, u) * u;
            w = along + (w - along) * extra;
        }
        rb.SetVelocity(w);
        if (b.OnIce) DrawHelper::DrawPointAsBox(PositionOf(&rb), 0.4f, {0, 1, 1, 1});
    }
}

}  // namespace vesk
