#pragma once
// Small list, vector and pair utilities. The list functions take any indexable sequence: a
// std::vector, a std::array, a built-in array, a std::span or a PooledList / SimplePooledList.
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/base/errors.h"
#include "platform/base/random.h"

namespace vesk {

namespace detail {
template <class C>
concept HasCountMember = requires(const C& c) {
    { c.Count() } -> std::convertible_to<int>;
};
template <class C>
int CountOf(const C& c) {
    if constexpr (HasCountMember<C>)
        return c.Count();
    else
        return static_cast<int>(std::size(c));
}
template <class C>
using ElementOf = std::remove_cvref_t<decltype(std::declval<C&>()[0])>;
}  // namespace detail

/// What RandomElement gives for an element type: the pointer itself (null when empty) for
/// pointer elements, otherwise an optional.
template <class T>
using RandomElementResult = std::conditional_t<std::is_pointer_v<T>, T, std::optional<T>>;

class Extensions {
public:
    static glm::vec2 ElementWiseAbs(const glm::vec2& v) { return glm::abs(v); }
    static glm::vec3 ElementWiseAbs(const glm::vec3& v) { return glm::abs(v); }

    template <class V>
    static bool IsBetweenInclusively(const V& value, const V& min, const V& max) {
        return min <= value && value <= max;
    }

    static glm::vec2 Min(const glm::vec2& v, const glm::vec2& other) { return glm::min(v, other); }
    static glm::vec2 Max(const glm::vec2& v, const glm::vec2& other) { return glm::max(v, other); }

    /// Each component clamped to [min, max].
    static glm::vec2 ClampedCopy(const glm::vec2& v, float min, float max) { return glm::clamp(v, min, max); }
    static glm::vec3 ClampedCopy(const glm::vec3& v, float min, float max) { return glm::clamp(v, min, max); }
    static glm::ivec2 ClampedCopy(const glm::ivec2& v, int min, int max) { return glm::clamp(v, min, max); }
    static glm::ivec3 ClampedCopy(const glm::ivec3& v, int min, int max) { return glm::clamp(v, min, max); }

    /// The element at index modulo the count (index never negative); an empty list is an
    /// index-out-of-range error.
    template <class C>
    static decltype(auto) CircularGet(C& list, int index) {
        const int n = detail::CountOf(list);
        if (n == 0 || index < 0)
            throw IndexOutOfRangeError("CircularGet on an empty list or with a negative index");
        return list[static_cast<std::size_t>(index % n)];
    }

    /// The last element; an empty list is an index-out-of-range error.
    template <class C>
    static decltype(auto) Back(C& list) {
        const int n = detail::CountOf(list);
        if (n == 0) throw IndexOutOfRangeError("Back of an empty list");
        return list[static_cast<std::size_t>(n - 1)];
    }

    /// Removes and returns the last element of a vector-like list.
    template <class V>
    static typename V::value_type PopBack(V& list) {
        if (list.empty()) throw IndexOutOfRangeError("PopBack on an empty list");
        typename V::value_type v = std::move(list.back());
        list.pop_back();
        return v;
    }
    /// Removes and returns element 0 (linear time).
    template <class V>
    static typename V::value_type PopFront(V& list) {
        if (list.empty()) throw IndexOutOfRangeError("PopFront on an empty list");
        typename V::value_type v = std::move(list.front());
        list.erase(list.begin());
        return v;
    }
    /// Removes element `index` in constant time; the order is not kept.
    template <class V>
    static void MoveLastToIndexAndPopBack(V& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size()))
            throw IndexOutOfRangeError("index " + std::to_string(index) + " outside the list");
        list[static_cast<std::size_t>(index)] = std::move(list.back());
        list.pop_back();
    }
    template <class C>
    static void Swap(C& list, int i, int j) {
        const int n = detail::CountOf(list);
        if (i < 0 || j < 0 || i >= n || j >= n) throw IndexOutOfRangeError("Swap index outside the list");
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }

    /// The element at a uniform random index from the engine generator; none for an empty list.
    template <class C>
    static RandomElementResult<detail::ElementOf<C>> RandomElement(const C& collection) {
        const int n = detail::CountOf(collection);
        if (n == 0) return RandomElementResult<detail::ElementOf<C>>{};
        return collection[static_cast<std::size_t>(Random::Engine().Range(0, n))];
    }

    template <class K, class V>
    static void Deconstruct(const std::pair<K, V>& pair, K& key, V& value) {
        key = pair.first;
        value = pair.second;
    }
};

}  // namespace vesk
