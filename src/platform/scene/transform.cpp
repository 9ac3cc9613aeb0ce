/*
 * Stores each pose relative to the parent and works out world values on demand by walking up the
 * `_parent` chain, with no cached matrices. World setters convert through the parent into local
 * values, and setters end in Touch(), whose counts ChangeCount() adds up along the same chain.
 * SetParent() keeps both ends of the link, `_parent` and the parent's `_children`, in step. The
 * chain must stay free of cycles, because the world getters recurse until they meet a null parent.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/errors.h"
#include "platform/scene/entity.h"

namespace vesk {

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Kept at unit length, since rotations are multiplied down the chain and a scaled quaternion
    // would distort the results.
    _localRotation = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    Touch();
}
glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(Euler(d)); }

glm::vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    return _parent->TransformPoint(_localPosition);
}
glm::quat Transform::Rotation() const {
    if (!_parent) return _localRotation;
    return _parent->Rotation() * _localRotation;
}
glm::vec3 Transform::LossyScale() const {
    if (!_parent) return _localScale;
    return _parent->LossyScale() * _localScale;
}
void Transform::SetPosition(const glm::vec3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Touch();
}
void Transform::SetRotation(const glm::quat& q) {
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * q : q);
    Touch();
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // Either order gives the same pose, as the position depends on the parent and not on this
    // rotation. The change count rises by two.
    SetPosition(p);
    SetRotation(q);
}
glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(Euler(d)); }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 d = target - Position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    // Read right to left: scale, then rotate, then translate, the same order as TransformPoint().
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    glm::vec3 local = _localPosition + _localRotation * (_localScale * p);
    return _parent ? _parent->TransformPoint(local) : local;
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    // Undoes TransformPoint() from the outside in: ancestors first, then translation, rotation and
    // scale. With position 1 and scale 2 on an unrotated axis, 3 maps to 7, and back as (7 - 1) /
    // 2 = 3.
    glm::vec3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
    glm::vec3 r = glm::inverse(_localRotation) * (inParent - _localPosition);
    return r / _localScale;
}
// Directions are only rotated; position and scale play no part, so the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Starting at the new parent itself also catches a transform parented to itself. The check
    // runs before anything is changed, so a throw leaves the hierarchy as it was.
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) throw std::invalid_argument("SetParent: a transform cannot become its own descendant");
    // The world pose has to be read while `_parent` is still the old one, as these getters go
    // through it.
    glm::vec3 wp = Position();
    glm::quat wr = Rotation();
    glm::vec3 ws = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        _localPosition = _parent ? _parent->InverseTransformPoint(wp) : wp;
        _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * wr : wr);
        // The scale is divided per axis: a world scale of 2 under a parent scale of 4 is stored as
        // 0.5.
        _localScale = _parent ? ws / _parent->LossyScale() : ws;
    }
    // Counts as a change even when the local values are kept, because the world pose may differ
    // under the new parent. The entity is told last, when both child lists are already up to date.
    Touch();
    _entity->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw IndexOutOfRangeError();
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first child with a matching name and never goes back to try a later sibling of
        // the same name.
        for (Transform* c : cur->_children)
            if (c->_entity->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path leaves `cur` at the start, which is reported as not found, not as this
    // transform.
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    // A transform without a parent has no sibling list here, so it reports 0.
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// With 2 own changes and 3 on the parent the result is 5, so moving an ancestor shows up here
// without touching its descendants.
std::uint32_t Transform::ChangeCount() const { return _parent ? _changes + _parent->ChangeCount() : _changes; }

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-9f) return glm::quat(1, 0, 0, 0);
    glm::vec3 z = forward / len;
    // The operand order matters: up (0, 1, 0) cross forward (0, 0, 1) gives right (1, 0, 0).
    glm::vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // forward parallel to up: pick any perpendicular right axis
        glm::vec3 alt = std::fabs(z.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        // The 0.9 limit keeps `alt` well away from `z`, so this product cannot vanish. Looking
        // straight up gives alt (0, 0, 1) and x (-1, 0, 0).
        x = glm::cross(alt, z);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Transform::Euler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. ToEuler() relies on exactly this order, so the two must
    // change together.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; element (row 1, col 2) = -sin(x)
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart. The whole turn goes into y: angles of (90, 30, 10) come back as about (90, 20,
        // 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles move up by a full turn, so a pitch of -30 is returned as 330.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

}  // namespace vesk
