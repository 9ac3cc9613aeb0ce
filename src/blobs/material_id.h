#pragma once
// A registered blob material's position in the multi-blob renderer's material list.

namespace vesk {

struct MaterialId {
    MaterialId() = default;
    explicit MaterialId(int id) : _id(id) {}
    int Id() const { return _id; }
    bool operator==(const MaterialId& other) const { return _id == other._id; }
    bool operator!=(const MaterialId& other) const { return _id != other._id; }

private:
    int _id = -1;
};

}  // namespace vesk
