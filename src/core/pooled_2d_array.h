#pragma once
// A two-dimensional array with row-major storage that can live in ObjectPoolGroup. Storage only
// grows; releasing it resets the used cells to their default value so the next user starts clean.
#include <algorithm>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "core/pool_object.h"
#include "platform/base/errors.h"

namespace vesk {

template <class T>
class Pooled2dArray final : public IPoolObject {
public:
    Pooled2dArray() = default;
    Pooled2dArray(const Pooled2dArray&) = delete;
    Pooled2dArray& operator=(const Pooled2dArray&) = delete;

    /// Dim := (dimX, dimY); makes storage of exactly dimX x dimY cells when the current one is shorter.
    void Init(int dimX, int dimY) {
        if (dimX < 0) throw ArgumentOutOfRangeError("dimX");
        if (dimY < 0) throw ArgumentOutOfRangeError("dimY");
        const int count = dimX * dimY;
        if (!_data || _length < count) {
            _data.reset(new T[static_cast<std::size_t>(count)]());
            _length = count;
        }
        _dim = {dimX, dimY};
        _count = count;
    }

    glm::ivec2 Dim() const { return _dim; }
    int Count() const { return _count; }
    int Capacity() const { return _length; }

    /// x + y * Dim.x; a coordinate outside Dim is an index-out-of-range error.
    int GetIndex(int x, int y) const {
        if (x < 0 || y < 0 || x >= _dim.x || y >= _dim.y)
            throw IndexOutOfRangeError("cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                       ") outside " + std::to_string(_dim.x) + " x " +
                                       std::to_string(_dim.y));
        return x + y * _dim.x;
    }
    T& operator()(int x, int y) { return _data[static_cast<std::size_t>(GetIndex(x, y))]; }
    const T& operator()(int x, int y) const { return _data[static_cast<std::size_t>(GetIndex(x, y))]; }

    void OnAllocated() override {}
    /// Dim := (0, 0); the used cells go back to the default value; count := 0.
    void OnReleased() override {
        _dim = {0, 0};
        if (_data) std::fill(_data.get(), _data.get() + _count, T{});
        _count = 0;
    }
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }

private:
    int _count = 0;
    std::unique_ptr<T[]> _data;
    int _length = 0;
    glm::ivec2 _dim{0, 0};
    int _index = -1;
};

}  // namespace vesk
