/*
 * Gives each object an index into a shared slot table plus the slot's generation, and resolves
 * such ids back to pointers. Destruction raises the generation before the slot is reused, so old
 * ids stop resolving.
 */
#include "platform/scene/object.h"

#include <vector>

namespace vesk {
namespace {
struct Slot {
    Object* ptr = nullptr;
    std::uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero id never resolves
    std::vector<std::uint32_t> free;
    int live = 0;
};
Registry& Reg() {
    static Registry* r = new Registry();  // never destroyed: objects may outlive static destructors
    return *r;
}
ObjectId Register(Object* o) {
    Registry& r = Reg();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].ptr = o;
    ++r.live;
    // After the object {5, 1} dies, slot 5 has generation 2, so its next object is {5, 2} and {5,
    // 1} resolves to null.
    return ObjectId{index, r.slots[index].generation};
}
}  // namespace

Object::Object() : _id(Register(this)) {}
Object::Object(const Object&) : _id(Register(this)) {}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[_id.index];
    s.ptr = nullptr;
    // On wrap-around 0 is skipped, because it means no object.
    if (++s.generation == 0) s.generation = 1;
    r.free.push_back(_id.index);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    if (id.generation == 0) return nullptr;
    Registry& r = Reg();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.ptr : nullptr;
}

void Object::Prefetch(ObjectId id) {
    const Registry& r = Reg();
    // Only a hint, so the generation is not compared; the bounds test keeps the address inside the
    // table.
    if (id.index < r.slots.size()) __builtin_prefetch(&r.slots[id.index]);
}

int Object::LiveCount() { return Reg().live; }

}  // namespace vesk
