/*
 * Pins down the rules of the pooled list: its growth, bounds checks, removal, sorting, enumeration
 * and copying. Lists are mostly built by plain Add calls and read back into vectors, so a whole
 * list can be compared at once. Several tests make a list read from itself or grow while it is
 * being walked, since replacing the storage could leave a stale reference there. Sorting is
 * compared with a simple recursive version kept beside the test. Lists obtained from the object
 * pool group carry a slot index and must be released, while local lists and copies have index -1.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/object_pool_group.h"
#include "core/pooled_list.h"
#include "platform/base/errors.h"

namespace vesk {
namespace {

// Reads through Count and the checked index operator only, so it works for both list types and
// never looks at unused capacity.
template <class L>
std::vector<int> Items(const L& list) {
    std::vector<int> v;
    for (int i = 0; i < list.Count(); ++i) v.push_back(list[i]);
    return v;
}

// Makes a local list outside the pools. Up to 16 items leave it at its starting capacity.
PooledList<int> ListOf(std::initializer_list<int> items) {
    PooledList<int> l;
    for (int i : items) l.Add(i);
    return l;
}

TEST(PooledList, CapacityStartsAt16AndDoublesWhenFull) {
    PooledList<int> l;
    EXPECT_EQ(l.Capacity(), 16);
    std::vector<std::pair<int, int>> seen;  // (count after add, capacity)
    for (int i = 0; i < 33; ++i) {
        l.Add(i);
        // Samples are taken on both sides of each growth: the 16th item still fits, the 17th
        // doubles to 32, and the 33rd doubles to 64.
        if (i == 15 || i == 16 || i == 31 || i == 32) seen.emplace_back(l.Count(), l.Capacity());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{16, 16}, {17, 32}, {32, 32}, {33, 64}}));
    for (int i = 0; i < 33; ++i) EXPECT_EQ(l[i], i);  // growth keeps the elements
}

TEST(PooledList, AddOfItsOwnElementWhileFullCopiesTheValueBeforeGrowing) {
    PooledList<std::string> l;
    // Sixteen items fill the starting storage exactly, so the next Add has to enlarge it.
    for (int i = 0; i < 16; ++i) l.Add("item" + std::to_string(i));
    l.Add(l[3]);  // refers into the storage that Enlarge replaces
    EXPECT_EQ(l[16], "item3");
}

TEST(PooledList, OutOfRangeAccessAndRemovalFailWithoutChangingTheList) {
    PooledList<int> l = ListOf({1, 2, 3});
    EXPECT_THROW(l[-1], IndexOutOfRangeError);
    // Index 3 lies within the 16 allocated slots but past the three elements, so the check must
    // use the count and not the capacity.
    EXPECT_THROW(l[3], IndexOutOfRangeError);
    EXPECT_THROW(l[3] = 9, IndexOutOfRangeError);  // setting never appends
    EXPECT_THROW(l.MoveLastToIndexAndPopBack(3), IndexOutOfRangeError);
    EXPECT_EQ(Items(l), (std::vector<int>{1, 2, 3}));

    PooledList<int> empty;
    EXPECT_THROW(empty.PopBack(), IndexOutOfRangeError);
    EXPECT_THROW(empty.PopFront(), IndexOutOfRangeError);
    empty.RemoveLast();  // never fails
    EXPECT_EQ(empty.Count(), 0);
}

TEST(PooledList, RemovalOperations) {
    PooledList<int> l = ListOf({10, 20, 30, 40});
    EXPECT_EQ(l.PopFront(), 10);
    EXPECT_EQ(l.PopBack(), 40);
    EXPECT_EQ(Items(l), (std::vector<int>{20, 30}));
    l.RemoveLast();
    EXPECT_EQ(Items(l), (std::vector<int>{20}));

    PooledList<char> abc;
    for (char c : {'a', 'b', 'c'}) abc.Add(c);
    // 'c' takes the place of 'a' and nothing is shifted, so the result is c, b.
    abc.MoveLastToIndexAndPopBack(0);
    ASSERT_EQ(abc.Count(), 2);
    EXPECT_EQ(abc[0], 'c');
    EXPECT_EQ(abc[1], 'b');
}

TEST(PooledList, InitKeepsHeldElementsAndInitAndClearFillsExactly) {
    PooledList<int> l = ListOf({1, 2, 3});
    // Init reserves exactly the size asked for instead of doubling, and carries the three elements
    // over.
    l.Init(100);
    EXPECT_EQ(l.Capacity(), 100);
    EXPECT_EQ(Items(l), (std::vector<int>{1, 2, 3}));
    l.Init(50);  // never shrinks
    EXPECT_EQ(l.Capacity(), 100);

    PooledList<int> ten;
    for (int i = 0; i < 10; ++i) ten.Add(i);
    // The new count is exactly the size given, even when the list held more: ten elements become
    // three sevens.
    ten.InitAndClear(3, 7);
    EXPECT_EQ(Items(ten), (std::vector<int>{7, 7, 7}));
    ten.InitAndClear(40, 1);
    EXPECT_EQ(ten.Count(), 40);
    EXPECT_EQ(ten.Capacity(), 40);
}

TEST(PooledList, AddRangeAppendsInOrderAlsoFromItself) {
    PooledList<int> a = ListOf({1, 2});
    PooledList<int> b;
    for (int i = 0; i < 20; ++i) b.Add(100 + i);
    // 2 + 20 elements need more than 16 slots, and the storage grows by doubling to 32, not to the
    // exact 22.
    a.AddRange(b);
    EXPECT_EQ(a.Count(), 22);
    EXPECT_EQ(a.Capacity(), 32);
    EXPECT_EQ(a[2], 100);
    EXPECT_EQ(a[21], 119);

    PooledList<int> self = ListOf({5, 6, 7});
    // The number of elements to copy must be fixed before appending. A loop that followed the
    // growing count would never end.
    self.AddRange(self);
    EXPECT_EQ(Items(self), (std::vector<int>{5, 6, 7, 5, 6, 7}));
}

TEST(PooledList, CopyToArrayCopiesAtMostTheTargetLength) {
    PooledList<int> l = ListOf({1, 2, 3, 4, 5});
    int small[2] = {0, 0};
    EXPECT_EQ(l.CopyToArray(small), 2);
    EXPECT_EQ(small[1], 2);
    std::vector<int> big(10, -1);
    // The target is longer than the list, so five values are written and the other slots keep
    // their -1.
    EXPECT_EQ(l.CopyToArray(big), 5);
    EXPECT_EQ(big, (std::vector<int>{1, 2, 3, 4, 5, -1, -1, -1, -1, -1}));
}

// The order of equal elements is part of the contract: compare with the plain recursive form.
void ReferenceSort(std::vector<std::pair<int, int>>& a, int start, int end) {
    if (start >= end) return;
    // The last element is the pivot. Choosing another one would still sort, but would leave equal
    // keys in a different order.
    const auto pivot = a[static_cast<size_t>(end)];
    int i = start - 1;
    // Before each pass, start..i holds keys up to the pivot and i+1..j-1 holds larger ones. Keys
    // 3, 1, 2 have pivot 2: 1 is swapped before 3, then the pivot is swapped in between, giving 1,
    // 2, 3.
    for (int j = start; j < end; ++j)
        if (a[static_cast<size_t>(j)].first <= pivot.first)
            std::swap(a[static_cast<size_t>(++i)], a[static_cast<size_t>(j)]);
    std::swap(a[static_cast<size_t>(i + 1)], a[static_cast<size_t>(end)]);
    // The pivot now rests at i + 1 in its final place, so both calls leave it out and the ranges
    // keep shrinking.
    ReferenceSort(a, start, i);
    ReferenceSort(a, i + 2, end);
}

TEST(PooledList, SortMatchesTheLastPivotQuicksortIncludingTheOrderOfEqualKeys) {
    // The sign of the difference gives the order. The keys run from 0 to 3, so the subtraction
    // cannot overflow.
    auto byKey = [](const std::pair<int, int>& x, const std::pair<int, int>& y) { return x.first - y.first; };
    PooledList<int> small = ListOf({3, 1, 2});
    small.Sort([](int x, int y) { return x - y; });
    EXPECT_EQ(Items(small), (std::vector<int>{1, 2, 3}));
    PooledList<int> empty;
    // The comparison throws, so the test fails if sorting an empty list calls it at all.
    empty.Sort([](int, int) -> int { throw std::logic_error("no comparison expected"); });
    EXPECT_EQ(empty.Count(), 0);

    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int n : {1, 2, 5, 40, 300}) {
        std::vector<std::pair<int, int>> ref;
        PooledList<std::pair<int, int>> l;
        for (int i = 0; i < n; ++i) {
            // The second number is the position at insertion. It takes no part in the comparison
            // but shows in which order equal keys ended up.
            std::pair<int, int> e{static_cast<int>(rng() % 4), i};  // many equal keys, tagged
            ref.push_back(e);
            l.Add(e);
        }
        ReferenceSort(ref, 0, n - 1);
        l.Sort(byKey);
        for (int i = 0; i < n; ++i) ASSERT_EQ(l[i], ref[static_cast<size_t>(i)]) << "n=" << n << " i=" << i;
    }
}

TEST(PooledList, EnumerationVisitsElementsAppendedDuringTheWalkAndCannotReset) {
    PooledList<int> l;
    std::vector<int> expected;
    for (int i = 0; i < 15; ++i) {
        l.Add(i);
        expected.push_back(i);
    }
    expected.insert(expected.end(), {100, 101});
    std::vector<int> seen;
    auto e = l.GetEnumerator();
    while (e.MoveNext()) {
        seen.push_back(e.Current());
        if (e.Current() == 14) {  // the list outgrows its storage in the middle of the walk
            // 100 takes the 16th and last slot, and 101 forces new storage. The enumerator must
            // therefore fetch elements through the list and not through a pointer into the old
            // block.
            l.Add(100);
            l.Add(101);
        }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_THROW(e.Reset(), NotSupportedError);

    std::vector<int> rangeSeen;
    SimplePooledList<int> s;
    s.Add(1);
    // A range-based for loop asks for the end only once, so the iterators must check the current
    // count to reach elements added later.
    for (int& v : s) {
        rangeSeen.push_back(v);
        // The element 1 appends 2, and 2 appends 3. At 3 the count is already three and the walk
        // ends.
        if (s.Count() < 3) s.Add(v + 1);
    }
    EXPECT_EQ(rangeSeen, (std::vector<int>{1, 2, 3}));
}

TEST(PooledList, WhereUsesAPooledListAndCloneAsListWhereAnOwnedVector) {
    int a = 1, b = 2, c = 3;
    PooledList<int*> l;
    l.Add(&a);
    l.Add(&b);
    l.Add(&c);
    auto odd = [](int* p) { return *p % 2 == 1; };
    // The result is lent by the object pool group, so the caller has to release it. The vector
    // made further down belongs to the caller and needs no release.
    PooledList<int*>* w = l.Where(odd);
    ASSERT_EQ(w->Count(), 2);
    EXPECT_EQ((*w)[0], &a);
    EXPECT_EQ((*w)[1], &c);
    EXPECT_GE(w->Index(), 0);  // lent by the group
    ObjectPoolGroup::Release(w);
    EXPECT_EQ(w->Index(), -1);

    std::vector<int*> v = l.CloneAsListWhere(odd);
    EXPECT_EQ(v, (std::vector<int*>{&a, &c}));
}

TEST(PooledList, CopiesAreDeepAndNotLent) {
    SimplePooledList<int> s;
    for (int i = 0; i < 20; ++i) s.Add(i);
    SimplePooledList<int> copy = s;
    // Writing to the copy must not reach the source, so the copy needs storage of its own.
    copy[0] = 99;
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(copy.Count(), 20);

    PooledList<int>* lent = ObjectPoolGroup::Allocate<PooledList<int>>();
    lent->Add(4);
    // The elements are copied but the slot index is not. Otherwise the copy would claim the slot
    // that belongs to the lent list.
    PooledList<int> plain = *lent;
    EXPECT_EQ(plain.Index(), -1);
    EXPECT_EQ(plain[0], 4);
    ObjectPoolGroup::Release(lent);
}

}  // namespace
}  // namespace vesk
