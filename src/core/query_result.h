#pragma once
// A reusable result of a spatial query: a pooled list of hits and the number of its current users.
// The query manager hands it out with Alloc(); each user gives it back with Dispose(), most simply
// by holding a QueryResult<T>::Use for the scope in which it reads the hits.
#include "core/object_pool_group.h"
#include "core/pooled_list.h"
#include "platform/base/errors.h"

namespace vesk {

template <class T>
class QueryResult {
public:
    QueryResult() : _entities(ObjectPoolGroup::Allocate<PooledList<T>>()) {}
    ~QueryResult() { Destroy(); }
    QueryResult(const QueryResult&) = delete;
    QueryResult& operator=(const QueryResult&) = delete;

    /// The hits of the last query (null after Destroy()).
    PooledList<T>* Entities() const { return _entities; }
    int RefCount() const { return _ref; }

    /// One more user; the hits are cleared for the new query.
    void Alloc() {
        if (!_entities) throw NullReferenceError("query result used after Destroy");
        ++_ref;
        _entities->Clear();
    }
    /// One user less. Giving back more often than handed out fails and changes nothing.
    void Release() {
        if (_ref < 1) throw IndexOutOfRangeError("query result released more often than handed out");
        --_ref;
    }
    void Dispose() { Release(); }
    /// Gives the hit list back to ObjectPoolGroup.
    void Destroy() {
        if (!_entities) return;
        ObjectPoolGroup::Release(_entities);
        _entities = nullptr;
    }

    /// Disposes the result when the scope ends.
    class Use {
    public:
        explicit Use(QueryResult& r) : _r(&r) {}
        ~Use() {
            if (_r->RefCount() > 0) _r->Dispose();
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        QueryResult* operator->() const { return _r; }
        QueryResult& operator*() const { return *_r; }

    private:
        QueryResult* _r;
    };

private:
    PooledList<T>* _entities;
    int _ref = 0;
};

}  // namespace vesk
