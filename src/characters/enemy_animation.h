#pragma once
// What an enemy asks of its instanced animation: whether its data is loaded, clip lookup by name,
// play, cross-fade and playback speed. The instancing component among the enemy's children
// implements it.
#include <string_view>

namespace vesk {

enum class EnemyAnimStateType : int {
    Run = 0,
    Attack = 1,
    None = 2,
};

class IEnemyAnimation {
public:
    virtual ~IEnemyAnimation() = default;
    virtual bool IsLoaded() const = 0;
    /// The clip's index, or -1 when the data has no clip of that name.
    virtual int FindClip(std::string_view name) const = 0;
    virtual void Play(int clipIndex) = 0;
    virtual void CrossFade(int clipIndex, float duration) = 0;
    virtual void SetSpeed(float speed) = 0;
};

}  // namespace vesk
