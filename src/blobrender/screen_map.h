#pragma once
// One blob group's place in the atlas: its rectangle on the screen (source) and its region of the
// off-screen targets (destination), both in pixels of the targets.
#include "blobrender/rectangle.h"
#include "core/pool_object.h"

namespace vesk {

class ScreenMap final : public IPoolObject {
public:
    Rectangle Source;
    Rectangle Destination;
    void OnAllocated() override {}
    void OnReleased() override {}
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }

private:
    int _index = -1;
};

}  // namespace vesk
