#pragma once
// Rendering-quality settings of the blob renderer, with a null variant for when none are stored.

namespace vesk {

class IDataManager {
public:
    virtual ~IDataManager() = default;
    virtual bool Valid() const = 0;
    virtual bool NoShadow() const = 0;
    virtual void SetNoShadow(bool value) = 0;
    virtual float DrawDistanceScale() const = 0;
    virtual void SetDrawDistanceScale(float value) = 0;
    virtual float ResolutionScale() const = 0;
    virtual void SetResolutionScale(float value) = 0;
};

/// Not valid, shadows on, both scales 1; writes are ignored.
class NullDataManager final : public IDataManager {
public:
    bool Valid() const override { return false; }
    bool NoShadow() const override { return false; }
    void SetNoShadow(bool) override {}
    float DrawDistanceScale() const override { return 1.0f; }
    void SetDrawDistanceScale(float) override {}
    float ResolutionScale() const override { return 1.0f; }
    void SetResolutionScale(float) override {}
};

}  // namespace vesk
