#pragma once
// Growable array lists with an explicit count that keep their storage when emptied, so that
// per-frame working lists reach a steady capacity after the first frames and then never allocate.
// PooledList lives in ObjectPoolGroup; SimplePooledList is the same list made directly by its owner.
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/object_pool_group.h"
#include "core/pool_object.h"
#include "platform/base/errors.h"

namespace vesk {

template <class T>
class PooledList;

/// The in-place quicksort of the lists: last element as pivot, elements comparing equal to the pivot
/// go to its left. Not stable; the resulting order of equal elements is part of the contract.
struct PooledListQuickSort {
    /// Sorts arr[start..end] (inclusive). Recurses into the smaller part and loops over the larger,
    /// which yields the same order as recursing into both but keeps the stack depth logarithmic.
    template <class T, class Cmp>
    static void Sort(T* arr, int start, int end, Cmp& comparison) {
        while (start < end) {
            const int p = Partition(arr, start, end, comparison);
            if (p - start < end - p) {
                Sort(arr, start, p - 1, comparison);
                start = p + 1;
            } else {
                Sort(arr, p + 1, end, comparison);
                end = p - 1;
            }
        }
    }
    template <class T, class Cmp>
    static int Partition(T* arr, int start, int end, Cmp& comparison) {
        using std::swap;
        int i = start - 1;
        for (int j = start; j < end; ++j) {
            if (comparison(arr[j], arr[end]) <= 0) {  // arr[end] is the pivot; it does not move in the loop
                ++i;
                swap(arr[i], arr[j]);
            }
        }
        swap(arr[i + 1], arr[end]);
        return i + 1;
    }
};

/// The storage and operations shared by both list kinds.
template <class T>
class PooledListBase {
public:
    static constexpr int MinSize = 16;

    PooledListBase() : _data(new T[MinSize]()), _capacity(MinSize) {}
    PooledListBase(const PooledListBase& o)
        : _data(new T[o._capacity]()), _capacity(o._capacity), _count(o._count) {
        std::copy(o._data.get(), o._data.get() + o._count, _data.get());
    }
    PooledListBase& operator=(const PooledListBase& o) {
        if (this != &o) {
            if (_capacity < o._count) {
                _data.reset(new T[o._capacity]());
                _capacity = o._capacity;
            }
            std::copy(o._data.get(), o._data.get() + o._count, _data.get());
            _count = o._count;
        }
        return *this;
    }

    int Count() const { return _count; }
    int Capacity() const { return _capacity; }

    /// Makes room for at least `maxSize` elements (exactly `maxSize` slots when it grows). The
    /// elements already held are kept.
    void Init(int maxSize) {
        if (_capacity < maxSize) Reallocate(maxSize);
    }
    /// Count := 0; the storage is kept.
    void Clear() { _count = 0; }
    /// Count := 0 and the storage goes back to the heap (capacity MinSize): for a list whose
    /// next user may need far less than its last one did.
    void ReleaseStorage() {
        _data.reset(new T[MinSize]());
        _capacity = MinSize;
        _count = 0;
    }
    /// Exactly `size` copies of `initValue`.
    void InitAndClear(int size, const T& initValue) {
        if (size < 0) throw ArgumentOutOfRangeError("size");
        Clear();
        Init(size);
        std::fill(_data.get(), _data.get() + size, initValue);
        _count = size;
    }

    /// Element i, for 0 <= i < Count(); writing through it replaces the element, it never appends.
    T& operator[](int i) {
        CheckIndex(i);
        return _data[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const {
        CheckIndex(i);
        return _data[static_cast<std::size_t>(i)];
    }

    void Add(const T& item) {
        if (_count == _capacity) {
            T copy = item;  // the item may live in this list's storage
            Enlarge();
            _data[static_cast<std::size_t>(_count++)] = std::move(copy);
            return;
        }
        _data[static_cast<std::size_t>(_count++)] = item;
    }
    /// Appends the elements of `other` in order (`other` may be this list).
    void AddRange(const PooledListBase& other) {
        const int n = other._count;
        while (_capacity < _count + n) Enlarge();
        for (int i = 0; i < n; ++i)
            _data[static_cast<std::size_t>(_count + i)] = other._data[static_cast<std::size_t>(i)];
        _count += n;
    }
    /// Capacity := max(16, 2 x capacity), keeping the elements.
    void Enlarge() { Reallocate(std::max(MinSize, 2 * _capacity)); }

    T PopBack() {
        if (_count == 0) throw IndexOutOfRangeError("PopBack on an empty list");
        return std::move(_data[static_cast<std::size_t>(--_count)]);
    }
    /// Removes element 0 and moves the rest forward (linear time).
    T PopFront() {
        if (_count == 0) throw IndexOutOfRangeError("PopFront on an empty list");
        T first = std::move(_data[0]);
        std::move(_data.get() + 1, _data.get() + _count, _data.get());
        --_count;
        return first;
    }
    /// Count := max(0, count - 1); never fails.
    void RemoveLast() {
        if (_count > 0) --_count;
    }
    /// Removes element `index` in constant time by moving the last element into its place.
    void MoveLastToIndexAndPopBack(int index) {
        CheckIndex(index);
        _data[static_cast<std::size_t>(index)] = std::move(_data[static_cast<std::size_t>(_count - 1)]);
        --_count;
    }

    /// Sorts the elements in place; comparison(a, b) returns negative, zero or positive.
    template <class Cmp>
    void Sort(Cmp comparison) {
        PooledListQuickSort::Sort(_data.get(), 0, _count - 1, comparison);
    }

    /// Copies the first min(target length, count) elements to the front of `target`; returns that number.
    int CopyToArray(std::span<T> target) const {
        const int n = std::min(static_cast<int>(target.size()), _count);
        std::copy(_data.get(), _data.get() + n, target.begin());
        return n;
    }

    /// The matching elements, in order, in a list from ObjectPoolGroup; give it back with
    /// ObjectPoolGroup::Release.
    template <class Pred>
    PooledList<T>* Where(Pred predicate) const;

    /// The matching elements, in order, in an ordinary vector owned by the caller.
    template <class Pred>
    std::vector<T> CloneAsListWhere(Pred predicate) const {
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(_count));
        for (int i = 0; i < _count; ++i)
            if (predicate(_data[static_cast<std::size_t>(i)]))
                out.push_back(_data[static_cast<std::size_t>(i)]);
        return out;
    }

    /// Walks by index and reads the count afresh at every step, so elements appended during the
    /// walk are visited; nothing detects other changes.
    class Enumerator {
    public:
        explicit Enumerator(const PooledListBase* list) : _list(list) {}
        bool MoveNext() {
            ++_position;
            return _position < _list->_count;
        }
        const T& Current() const { return _list->_data[static_cast<std::size_t>(_position)]; }
        [[noreturn]] void Reset() { throw NotSupportedError("a list enumerator cannot be reset"); }
        void Dispose() {}

    private:
        const PooledListBase* _list;
        int _position = -1;
    };
    Enumerator GetEnumerator() const { return Enumerator(this); }

    /// Range-for support with the enumerator's rules (index based, count read at every step).
    template <class L, class R>
    class Iterator {
    public:
        Iterator(L* list, int i) : _list(list), _i(i) {}
        R& operator*() const { return _list->_data[static_cast<std::size_t>(_i)]; }
        Iterator& operator++() {
            ++_i;
            return *this;
        }
        bool operator!=(std::nullptr_t) const { return _i < _list->_count; }

    private:
        L* _list;
        int _i;
    };
    Iterator<PooledListBase, T> begin() { return {this, 0}; }
    Iterator<const PooledListBase, const T> begin() const { return {this, 0}; }
    std::nullptr_t end() const { return nullptr; }

    /// The storage (Count() valid elements, Capacity() slots).
    T* Data() { return _data.get(); }
    const T* Data() const { return _data.get(); }

    void OnAllocated() {}
    /// Count := 0; the storage is kept for the next user.
    void OnReleased() { _count = 0; }
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }

protected:
    ~PooledListBase() = default;

private:
    void CheckIndex(int i) const {
        if (i < 0 || i >= _count)
            throw IndexOutOfRangeError("list index " + std::to_string(i) + " outside 0.." +
                                       std::to_string(_count - 1));
    }
    void Reallocate(int capacity) {
        std::unique_ptr<T[]> next(new T[static_cast<std::size_t>(capacity)]());
        std::move(_data.get(), _data.get() + _count, next.get());
        _data = std::move(next);
        _capacity = capacity;
    }

    std::unique_ptr<T[]> _data;
    int _capacity;
    int _count = 0;
    int _index = -1;
};

template <class T>
class PooledList final : public PooledListBase<T>, public IPoolObject {
public:
    PooledList() = default;
    /// A copy holds the same elements and is not lent by any pool.
    PooledList(const PooledList& o) : PooledListBase<T>(o) {}
    PooledList& operator=(const PooledList& o) {
        PooledListBase<T>::operator=(o);
        return *this;
    }

    void OnAllocated() override { PooledListBase<T>::OnAllocated(); }
    void OnReleased() override { PooledListBase<T>::OnReleased(); }
    int Index() const override { return PooledListBase<T>::Index(); }
    void SetIndex(int index) override { PooledListBase<T>::SetIndex(index); }
};

template <class T>
class SimplePooledList final : public PooledListBase<T> {
public:
    SimplePooledList() = default;
    SimplePooledList(const SimplePooledList& o) : PooledListBase<T>(o) {}
    SimplePooledList& operator=(const SimplePooledList& o) {
        PooledListBase<T>::operator=(o);
        return *this;
    }
};

template <class T>
template <class Pred>
PooledList<T>* PooledListBase<T>::Where(Pred predicate) const {
    PooledList<T>* out = ObjectPoolGroup::Allocate<PooledList<T>>();
    for (int i = 0; i < _count; ++i)
        if (predicate(_data[static_cast<std::size_t>(i)])) out->Add(_data[static_cast<std::size_t>(i)]);
    return out;
}

}  // namespace vesk
