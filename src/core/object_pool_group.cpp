/*
 * Marks the shutdown when the process group is destroyed, and counts or finds pools by skipping
 * slots that hold none.
 */
#include "core/object_pool_group.h"

namespace vesk {

ObjectPoolGroup::~ObjectPoolGroup() {
    // Destroying a separately built group must not stop the static Allocate.
    if (_processGroup) s_shutDown = true;
}

ObjectPoolGroup& ObjectPoolGroup::Instance() {
    static ObjectPoolGroup group(true);
    return group;
}

int ObjectPoolGroup::PoolCount() const {
    int n = 0;
    for (auto& p : _mapping)
        if (p) ++n;
    return n;
}

const IObjectPool* ObjectPoolGroup::PoolAt(int i) const {
    int n = 0;
    for (auto& p : _mapping)
        if (p && n++ == i) return p.get();
    throw IndexOutOfRangeError();
}

}  // namespace vesk
