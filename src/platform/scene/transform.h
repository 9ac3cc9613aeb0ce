#pragma once
// Position, rotation and scale of an entity, with parenting. Axes: +x right, +y up, +z forward;
// rotations are quaternions, Euler angles are degrees applied in the order z, x, y.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace vesk {

class Entity;

class Transform {
public:
    explicit Transform(Entity& owner) : _entity(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Entity& GetEntity() const { return *_entity; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    glm::quat LocalRotation() const { return _localRotation; }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    /// Turns the transform so that Forward() points at target.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    Transform* Parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    /// Finds a descendant by a '/'-separated path of names, e.g. "Armature/Hips".
    Transform* Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& other) const;
    int SiblingIndex() const;

    /// Incremented on every change of this transform or an ancestor's (read by physics to find
    /// transforms that game code moved).
    std::uint32_t ChangeCount() const;

    /// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class Entity;
    friend class Scene;
    void Touch() { ++_changes; }

    Entity* _entity;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    std::uint32_t _changes = 0;
};

}  // namespace vesk
