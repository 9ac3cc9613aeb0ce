#pragma once
// A uniform grid over a screen rectangle whose cells list the elements (sphere indices) that
// overlap them. Cells are stored column-major (cell (x, y) at y + x × Dim.y) and made only when
// an element lands in them. Lives in ObjectPoolGroup; giving it back releases its cells.
#include <stdexcept>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/object_pool_group.h"
#include "core/pool_object.h"
#include "core/pooled_list.h"

namespace vesk {

template <class T>
class ScreenGrid final : public IPoolObject {
public:
    class GridCell final : public IPoolObject {
    public:
        PooledList<T>* Elements = nullptr;
        /// Some element may show in the cell (an element only listed may still reach into it).
        bool Covered = false;
        void OnAllocated() override {
            Elements = ObjectPoolGroup::Allocate<PooledList<T>>();
            Covered = false;
        }
        void OnReleased() override {
            if (Elements) ObjectPoolGroup::Release(Elements);
            Elements = nullptr;
            Covered = false;
        }
        int Index() const override { return _index; }
        void SetIndex(int index) override { _index = index; }

    private:
        int _index = -1;
    };

    ScreenGrid() = default;
    ScreenGrid(const ScreenGrid&) = delete;
    ScreenGrid& operator=(const ScreenGrid&) = delete;

    /// Covers minCorner..maxCorner (z ignored) with dimension.x × dimension.y empty cells.
    void Init(const glm::vec2& minCorner, const glm::vec3& maxCorner, glm::ivec2 dimension) {
        _minCorner = minCorner;
        _maxCorner = glm::vec2(maxCorner);
        _dim = dimension;
        _cellSize = (_maxCorner - _minCorner) / glm::vec2(dimension);
        if (!_cells) _cells = ObjectPoolGroup::Allocate<PooledList<GridCell*>>();
        _cells->InitAndClear(_dim.x * _dim.y, nullptr);
        _inited = true;
    }

    /// Truncates towards zero, so a point slightly left of or below the grid is in cell 0.
    glm::ivec2 PosToAddress(const glm::vec2& pos) const {
        return {static_cast<int>((pos.x - _minCorner.x) / _cellSize.x),
                static_cast<int>((pos.y - _minCorner.y) / _cellSize.y)};
    }
    int AddressToIndex(int x, int y) const { return y + x * _dim.y; }
    GridCell* GetCellAtAddress(int x, int y) const { return (*_cells)[AddressToIndex(x, y)]; }
    GridCell* GetCellAtAddress(glm::ivec2 a) const { return GetCellAtAddress(a.x, a.y); }
    GridCell* GetCellAtPos(const glm::vec2& pos) const { return GetCellAtAddress(PosToAddress(pos)); }
    /// The pixel rectangle (min, max) covering cells corner0..corner1 inclusive.
    void RectOfCell(glm::ivec2 corner0, glm::ivec2 corner1, glm::vec2& min, glm::vec2& max) const {
        min = _minCorner + _cellSize * glm::vec2(corner0);
        max = _minCorner + _cellSize * (glm::vec2(corner1) + glm::vec2(1.0f));
    }

    /// Registers `element` in every cell from the address of bbMin to that of bbMax. A corner
    /// outside the grid fails (std::out_of_range with the failed condition) and adds nothing.
    void AddElement(const glm::vec2& bbMin, const glm::vec2& bbMax, const T& element) {
        const glm::ivec2 a = PosToAddress(bbMin), b = PosToAddress(bbMax);
        if (!(a.x >= 0 && a.x < _dim.x)) throw std::out_of_range("minX >= 0 && minX < Dim.x");
        if (!(b.x >= 0 && b.x < _dim.x)) throw std::out_of_range("maxX >= 0 && maxX < Dim.x");
        if (!(a.y >= 0 && a.y < _dim.y)) throw std::out_of_range("minY >= 0 && minY < Dim.y");
        if (!(b.y >= 0 && b.y < _dim.y)) throw std::out_of_range("maxY >= 0 && maxY < Dim.y");
        for (int x = a.x; x <= b.x; ++x)
            for (int y = a.y; y <= b.y; ++y) {
                GridCell*& cell = (*_cells)[AddressToIndex(x, y)];
                if (!cell) cell = ObjectPoolGroup::Allocate<GridCell>();
                cell->Elements->Add(element);
                cell->Covered = true;
            }
    }

    /// Registers `element` in the one cell at address (x, y), which must be inside the grid, and
    /// marks the cell covered when `covers`.
    void AddElementAt(int x, int y, const T& element, bool covers = true) {
        GridCell*& cell = (*_cells)[AddressToIndex(x, y)];
        if (!cell) cell = ObjectPoolGroup::Allocate<GridCell>();
        cell->Elements->Add(element);
        cell->Covered = cell->Covered || covers;
    }
    /// Marks the cell at address (x, y) covered (made empty when missing).
    void CoverAt(int x, int y) {
        GridCell*& cell = (*_cells)[AddressToIndex(x, y)];
        if (!cell) cell = ObjectPoolGroup::Allocate<GridCell>();
        cell->Covered = true;
    }

    glm::ivec2 Dim() const { return _dim; }
    glm::vec2 MinCorner() const { return _minCorner; }
    glm::vec2 CellSize() const { return _cellSize; }
    bool Inited() const { return _inited; }

    void OnAllocated() override { _inited = false; }
    void OnReleased() override {
        if (_cells) {
            for (GridCell* c : *_cells)
                if (c) ObjectPoolGroup::Release(c);
            ObjectPoolGroup::Release(_cells);
            _cells = nullptr;
        }
        _inited = false;
    }
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }

private:
    PooledList<GridCell*>* _cells = nullptr;
    glm::vec2 _cellSize{1.0f};
    glm::ivec2 _dim{0, 0};
    glm::vec2 _maxCorner{0.0f}, _minCorner{0.0f};
    bool _inited = false;
    int _index = -1;
};

using IntScreenGrid = ScreenGrid<int>;

}  // namespace vesk
