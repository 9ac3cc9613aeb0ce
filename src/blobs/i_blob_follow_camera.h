#pragma once
// A camera that follows a scene entity (the blob controller hands it the group-centre entity).

namespace vesk {

class Entity;

class IBlobFollowCamera {
public:
    virtual ~IBlobFollowCamera() = default;
    virtual void SetTarget(Entity* target) = 0;
};

}  // namespace vesk
