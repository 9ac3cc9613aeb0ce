#pragma once
// A screen that can be turned on and off (usually by showing or hiding its root entity).
namespace vesk {

class IUIManager {
public:
    virtual ~IUIManager() = default;
    virtual void TurnOn() = 0;
    virtual void TurnOff() = 0;
};

}  // namespace vesk
