#pragma once
// Stand-ins for the world's entity types (the real ones live in higher libraries that these tests
// do not link): the operations the world and its queries call, with counters to check them.
#include <string>

#include <glm/vec3.hpp>

#include "core/vesk_component.h"
#include "platform/scene/entity.h"
#include "platform/scene/templates.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class World;

class EnemyScript final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(EnemyScript)
public:
    EnemyScript() = default;
    bool Dead = false;
    int InitCount = 0;
    int OnInitCount = 0;
    World* InitWorld = nullptr;

    void Init(World& world) {
        InitWorld = &world;
        ++InitCount;
    }
    void OnInit() override {
        ++OnInitCount;
        Dead = false;
    }
    bool IsAlive() const { return !Dead; }
    glm::vec3 Position() const { return GetTransform().Position(); }
};

class XpDropScript final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(XpDropScript)
public:
    XpDropScript() = default;
    int OnInitCount = 0;
    void OnInit() override { ++OnInitCount; }
};

class Projectile final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(Projectile)
public:
    Projectile() = default;
    bool Alive = true;
    int Updates = 0;
    float LastDt = -1;
    void OnInit() override {
        Alive = true;
        Updates = 0;
    }
    void Update(float dt) {
        ++Updates;
        LastDt = dt;
    }
};

namespace test {

/// A template in the class-wide store with one component of type T (and nothing else).
template <class T>
int MakeTemplate(const std::string& name) {
    Entity& t = TemplateStore::Current().Create(name);
    t.AddComponent<T>();
    return t.TemplateId();
}

}  // namespace test
}  // namespace vesk
