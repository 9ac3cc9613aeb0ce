/*
 * Checks how pooled objects are lent, taken back and reused, from a single pool up to the
 * process-wide group and the types built on it. A lent object stores its slot number, and a
 * release uses that number to find the record, fill the gap with the last lent object and put the
 * released one on a free stack. Grids, reference-counted holders and query results add their own
 * cleanup to that path. Many checks read an object after its release, which works because the pool
 * keeps it in memory for the next lend. The last test runs the pieces together and requires that,
 * once warmed up, they allocate nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/object_pool.h"
#include "core/object_pool_group.h"
#include "core/pooled_2d_array.h"
#include "core/pooled_list.h"
#include "core/query_result.h"
#include "core/reference_counted_pool_object.h"
#include "platform/base/alloc_counter.h"
#include "platform/base/errors.h"

namespace vesk {
namespace {

// Counts the callbacks, so a test can tell how often the pool lent an object and took it back. The
// index is written by the pool, and -1 means the object is not lent.
struct Probe final : IPoolObject {
    int allocated = 0;
    int released = 0;
    int index = -1;
    void OnAllocated() override { ++allocated; }
    void OnReleased() override { ++released; }
    int Index() const override { return index; }
    void SetIndex(int i) override { index = i; }
};

// Each group test uses a type of its own, so the process-wide pools do not interfere.
template <int Tag>
struct Tagged final : IPoolObject {
    int index = -1;
    int value = 0;
    void OnAllocated() override {}
    // Clearing here gives the next user a fresh value and lets a test see that the release
    // callback ran.
    void OnReleased() override { value = 0; }
    int Index() const override { return index; }
    void SetIndex(int i) override { index = i; }
};

TEST(ObjectPool, ReleasedObjectIsTheNextOneHandedOut) {
    ObjectPool<Probe> pool;
    pool.Init(4);
    Probe* a = pool.AllocateObject();
    EXPECT_EQ(a->Index(), 0);
    pool.ReleaseObject(a);
    EXPECT_EQ(a->Index(), -1);
    EXPECT_EQ(a->released, 1);
    Probe* again = pool.AllocateObject();
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->Index(), 0);
    // The callback runs for each lend, not just when the object is first made.
    EXPECT_EQ(again->allocated, 2);

    // Last in, first out, and objects are made only while none is free.
    Probe* b = pool.AllocateObject();
    // a goes onto the free stack first and b on top of it, so b must come back first.
    pool.ReleaseObject(a);
    pool.ReleaseObject(b);
    EXPECT_EQ(pool.AllocateObject(), b);
    EXPECT_EQ(pool.AllocateObject(), a);
    EXPECT_EQ(pool.MadeCount(), 2);
}

TEST(ObjectPool, ReleaseMovesTheLastLentObjectIntoTheGap) {
    ObjectPool<Probe> pool;
    pool.Init(8);
    Probe* x = pool.AllocateObject();
    Probe* y = pool.AllocateObject();
    Probe* z = pool.AllocateObject();
    // x leaves slot 0, and z moves there from slot 2 because it was last. y stays in slot 1, so
    // the lent records have no holes.
    pool.ReleaseObject(x);
    EXPECT_EQ(x->Index(), -1);
    EXPECT_EQ(z->Index(), 0);
    EXPECT_EQ(y->Index(), 1);
    EXPECT_EQ(pool.LentAt(0), z);
    EXPECT_EQ(pool.LentCount(), 2);
    // This works only if the move also updated the index stored in z. Slot 0 is then filled by y,
    // which comes from slot 1.
    pool.ReleaseObject(z);  // the moved object is still released correctly
    EXPECT_EQ(y->Index(), 0);
}

TEST(ObjectPool, DoublesWhenEverySlotIsLent) {
    ObjectPool<Probe> pool;
    pool.Init(512);
    std::vector<Probe*> lent;
    for (int i = 0; i < 512; ++i) lent.push_back(pool.AllocateObject());
    EXPECT_EQ(pool.Capacity(), 512);
    // The 513th object finds no slot left, so the capacity doubles and the new object takes slot
    // 512.
    Probe* extra = pool.AllocateObject();
    EXPECT_EQ(pool.Capacity(), 1024);
    EXPECT_EQ(extra->Index(), 512);
    // Growth must keep the old slot numbers, because a later release looks the objects up by them.
    for (int i = 0; i < 512; ++i) EXPECT_EQ(lent[static_cast<size_t>(i)]->Index(), i);
}

TEST(ObjectPool, BadReleasesFailBeforeAnythingChanges) {
    ObjectPool<Probe> pool, other;
    pool.Init(4);
    other.Init(4);
    Probe* a = pool.AllocateObject();
    Probe* b = pool.AllocateObject();
    // The slot number alone would let this object pass as a, so the pool must also check that the
    // slot really holds the pointer it is given.
    Probe* foreign = other.AllocateObject();  // Index 0, like a
    pool.ReleaseObject(b);

    EXPECT_THROW(pool.ReleaseObject(nullptr), NullReferenceError);
    EXPECT_THROW(pool.ReleaseObject(b), IndexOutOfRangeError);        // released twice
    EXPECT_THROW(pool.ReleaseObject(foreign), IndexOutOfRangeError);  // never lent by this pool
    // A failed release must leave the records as they were: a is still lent, and b is free once
    // and got no second callback.
    EXPECT_EQ(pool.LentCount(), 1);
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_EQ(a->Index(), 0);
    EXPECT_EQ(b->released, 1);
    EXPECT_EQ(foreign->Index(), 0);
}

TEST(ObjectPool, ObjectsLentBeforeInitCannotCorruptTheNewRecords) {
    ObjectPool<Probe> pool;
    pool.Init(4);
    Probe* old = pool.AllocateObject();
    // A second Init starts new records and does not hand out the earlier object again.
    pool.Init(8);
    Probe* fresh = pool.AllocateObject();
    EXPECT_NE(fresh, old);
    // Both objects were the first lent after an Init and so got slot 0. Accepting the old one here
    // would drop the record of the fresh one.
    EXPECT_THROW(pool.ReleaseObject(old), IndexOutOfRangeError);
    EXPECT_EQ(fresh->Index(), 0);
    pool.ReleaseObject(fresh);
    EXPECT_EQ(pool.LentCount(), 0);
}

TEST(ObjectPoolGroup, OnePoolPerTypeMadeWith512Slots) {
    using A = Tagged<1>;
    using B = Tagged<2>;
    ObjectPoolGroup& g = ObjectPoolGroup::Instance();
    EXPECT_EQ(&g.GetPool<A>(), &g.GetPool<A>());
    // The two pools have unrelated types, so their addresses can be compared only through the
    // common base.
    EXPECT_NE(static_cast<IObjectPool*>(&g.GetPool<A>()), static_cast<IObjectPool*>(&g.GetPool<B>()));
    EXPECT_EQ(g.GetPool<A>().Capacity(), 512);

    A* a = ObjectPoolGroup::Allocate<A>();
    a->value = 5;
    EXPECT_EQ(g.GetPool<A>().LentCount(), 1);
    EXPECT_EQ(g.GetPool<B>().LentCount(), 0);
    ObjectPoolGroup::Release(a);
    EXPECT_EQ(a->value, 0);
    EXPECT_THROW(ObjectPoolGroup::Release(a), IndexOutOfRangeError);
    // The type is written out because it cannot be deduced from nullptr.
    EXPECT_THROW(ObjectPoolGroup::Release<A>(nullptr), NullReferenceError);

    // The pool of B already exists with 512 slots, and InitPool sets it up again with the size
    // asked for.
    g.InitPool<B>(3);
    EXPECT_EQ(g.GetPool<B>().Capacity(), 3);
}

TEST(ObjectPoolGroup, ReleasedListComesBackEmptyWithItsCapacity) {
    using L = PooledList<Tagged<3>*>;
    L* l = ObjectPoolGroup::Allocate<L>();
    // A hundred entries push the list from 16 through 32 and 64 to 128 slots. Keeping that storage
    // on release spares the next user the same growth.
    for (int i = 0; i < 100; ++i) l->Add(nullptr);
    const int capacity = l->Capacity();
    ObjectPoolGroup::Release(l);
    L* again = ObjectPoolGroup::Allocate<L>();
    EXPECT_EQ(again, l);
    EXPECT_EQ(again->Count(), 0);
    EXPECT_EQ(again->Capacity(), capacity);
    ObjectPoolGroup::Release(again);
}

TEST(Pooled2dArray, RowMajorIndexingBoundsAndCleanReuse) {
    ObjectPool<Pooled2dArray<int>> pool;
    pool.Init(2);
    auto* g = pool.AllocateObject();
    g->Init(3, 2);
    // Cells are stored row by row, so the index is y * width + x = 1 * 3 + 2 = 5.
    EXPECT_EQ(g->GetIndex(2, 1), 5);
    EXPECT_EQ(g->Count(), 6);
    // (3, 0) would give flat index 3, which lies inside the six cells but belongs to the next row.
    // The two coordinates therefore need their own checks.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{3, 0}, {0, 2}, {-1, 0}})
        EXPECT_THROW((*g)(x, y), IndexOutOfRangeError) << x << "," << y;
    (*g)(2, 1) = 42;
    (*g)(0, 0) = 7;
    pool.ReleaseObject(g);
    EXPECT_EQ(g->Dim(), glm::ivec2(0, 0));

    auto* again = pool.AllocateObject();
    ASSERT_EQ(again, g);
    // Four cells fit in the storage for six, so the capacity stays. Cell (0, 0) held 7 before the
    // release and must now read 0.
    again->Init(2, 2);  // reuses the 6 cells: the old values were cleared on release
    EXPECT_EQ(again->Capacity(), 6);
    EXPECT_EQ((*again)(0, 0), 0);
    EXPECT_EQ((*again)(1, 1), 0);
    again->Init(4, 4);
    EXPECT_EQ(again->Capacity(), 16);
    pool.ReleaseObject(again);
}

TEST(ReferenceCountedPoolObject, LastOwnerGivesHolderAndDataBack) {
    using Data = Tagged<4>;
    using Holder = ReferenceCountedPoolObject<Data>;
    ObjectPoolGroup& g = ObjectPoolGroup::Instance();
    Holder* h = ObjectPoolGroup::Allocate<Holder>();
    EXPECT_EQ(h->RefCount(), 0);
    // Init without an argument takes the data object from its own pool and counts the caller as
    // the first owner.
    h->Init();
    h->AddRef();
    ASSERT_NE(h->Data(), nullptr);
    EXPECT_EQ(g.GetPool<Data>().LentCount(), 1);
    EXPECT_FALSE(h->RemoveRef());
    // The count goes from 2 to 1 to 0. Only the step to 0 returns true, and it gives back both the
    // data and the holder, so the caller must not use them afterwards.
    EXPECT_TRUE(h->RemoveRef());
    EXPECT_EQ(g.GetPool<Data>().LentCount(), 0);
    EXPECT_EQ(g.GetPool<Holder>().LentCount(), 0);
    EXPECT_EQ(h->Data(), nullptr);
    EXPECT_THROW(h->RemoveRef(), IndexOutOfRangeError);  // an owner letting go twice
}

TEST(ReferenceCountedPoolObject, ReleasedWithOwnersLeftReturnsDataAndStartsAtZero) {
    using Data = Tagged<5>;
    using Holder = ReferenceCountedPoolObject<Data>;
    ObjectPoolGroup& g = ObjectPoolGroup::Instance();
    Holder* h = ObjectPoolGroup::Allocate<Holder>();
    // This form takes over an object that is already lent, and from then on the holder is the one
    // to give it back.
    h->Init(ObjectPoolGroup::Allocate<Data>());
    h->AddRef();
    // Two owners are still counted at this point. The direct release must return the data anyway
    // and clear the count for the next user.
    ObjectPoolGroup::Release(h);
    EXPECT_EQ(g.GetPool<Data>().LentCount(), 0);
    Holder* again = ObjectPoolGroup::Allocate<Holder>();
    ASSERT_EQ(again, h);
    EXPECT_EQ(again->RefCount(), 0);
    again->Init();
    EXPECT_TRUE(again->RemoveRef());  // one owner, so one RemoveRef gives it back
}

TEST(QueryResult, UsersAreCountedAndTheHitListIsPooled) {
    using Hits = PooledList<Tagged<6>*>;
    ObjectPoolGroup& g = ObjectPoolGroup::Instance();
    {
        QueryResult<Tagged<6>*> r;
        // The hit list is borrowed when the result is constructed, before the first Alloc.
        EXPECT_EQ(g.GetPool<Hits>().LentCount(), 1);
        r.Alloc();
        r.Entities()->Add(nullptr);
        {
            // Use ties one user to the scope: the count is 1 inside and falls to 0 at the closing
            // brace, also on an early exit.
            QueryResult<Tagged<6>*>::Use use(r);
            EXPECT_EQ(r.RefCount(), 1);
        }
        EXPECT_EQ(r.RefCount(), 0);
        EXPECT_THROW(r.Release(), IndexOutOfRangeError);
        r.Alloc();
        EXPECT_EQ(r.Entities()->Count(), 0);  // cleared for the new query
        r.Dispose();
        // Destroy gives the hit list back to its pool, after which the result has no list and
        // cannot start another query.
        r.Destroy();
        EXPECT_EQ(r.Entities(), nullptr);
        EXPECT_EQ(g.GetPool<Hits>().LentCount(), 0);
        EXPECT_THROW(r.Alloc(), NullReferenceError);
    }
    // The destructor ran after Destroy and must not return the same list a second time.
    EXPECT_EQ(g.GetPool<Hits>().LentCount(), 0);
}

TEST(PoolsAndLists, SteadyStateUseAllocatesNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    using Grid = Pooled2dArray<float>;
    using Holder = ReferenceCountedPoolObject<PooledList<int>>;
    auto frame = [] {
        auto* list = ObjectPoolGroup::Allocate<PooledList<int>>();
        // Multiplying by 37 modulo 101 scatters the values, so the sort has real work to do, and
        // it is the same in each frame.
        for (int i = 0; i < 200; ++i) list->Add((i * 37) % 101);
        list->Sort([](int a, int b) { return a - b; });
        PooledList<int>* even = list->Where([](int v) { return v % 2 == 0; });
        int sum = 0;
        for (int v : *even) sum += v;
        auto e = list->GetEnumerator();
        while (e.MoveNext()) sum += e.Current();
        list->MoveLastToIndexAndPopBack(0);
        // The free stack is last in, first out, so releasing the main list last makes it the first
        // one lent next frame. The lists keep their roles and the storage they have grown.
        ObjectPoolGroup::Release(even);
        ObjectPoolGroup::Release(list);

        Grid* grid = ObjectPoolGroup::Allocate<Grid>();
        grid->Init(16, 16);
        (*grid)(3, 4) = static_cast<float>(sum);
        ObjectPoolGroup::Release(grid);

        Holder* shared = ObjectPoolGroup::Allocate<Holder>();
        // Init counts one owner and AddRef a second, so two RemoveRef calls are needed to return
        // the holder and its list.
        shared->Init();
        shared->AddRef();
        shared->Data()->Add(sum);
        shared->RemoveRef();
        shared->RemoveRef();
    };
    for (int i = 0; i < 3; ++i) frame();  // warm up: pools made, lists grown
    // Counting starts only after the warm-up, so making the pools and growing the lists is not
    // included.
    AllocScope scope;
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(scope.Delta(), 0u);
}

}  // namespace
}  // namespace vesk
