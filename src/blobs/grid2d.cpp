/*
 * Sorts points of the ground plane into square cells so that neighbours within a radius are found
 * without testing every point. Each round runs Init, Add for the points, Update to build the
 * cells, then queries, and Destroy to hand the lists back. The element list, the cell array and
 * the cells are borrowed from ObjectPoolGroup, and the grid has to release them itself.
 */
#include "blobs/grid2d.h"

#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/draw_helper.h"
#include "core/object_pool_group.h"

namespace vesk {

namespace {

bool IsFinite(const glm::vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

Grid2d::~Grid2d() {
    Destroy();
}

void Grid2d::Init() {
    // A frame that skipped Destroy would otherwise keep its lists lent for good.
    Destroy();
    _elements = ObjectPoolGroup::Allocate<PooledList<Element>>();
    _elements->Init(20);
}

// Needs Init first, which provides the list. The point can be found once Update has run.
void Grid2d::Add(const glm::vec2& point, void* obj) {
    _elements->Add(Element{obj, point});
}

glm::ivec2 Grid2d::Get2dIndex(const glm::vec2& position) const {
    // The cast cuts towards zero, which equals rounding down here only for positions at or above
    // _origin. Callers pass points inside the box or clamped to it.
    return {static_cast<int>((position.x - _origin.x) / _cellSize),
            static_cast<int>((position.y - _origin.y) / _cellSize)};
}

void Grid2d::Update() {
    const float inf = std::numeric_limits<float>::infinity();
    // Cells from an earlier Update go back to the pool before _cells is replaced.
    ReleaseCells();
    glm::vec2 min(inf), max(-inf);
    for (int i = 0; i < _elements->Count(); ++i) {
        const glm::vec2& p = (*_elements)[i].position;
        if (!IsFinite(p)) continue;
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // With no finite point the bounds are still inverted, so a unit square stands in and the grid
    // gets a valid size.
    if (min.x > max.x) {
        min = glm::vec2(0.0f);
        max = glm::vec2(1.0f);
    }
    _origin = min - glm::vec2(0.1f);
    _dim = (max + glm::vec2(0.1f)) - _origin;
    // The extra cell holds the remainder of the division. With cell size 1 and x from 0 to 3, the
    // origin is -0.1 and the size 3.2, giving 4 cells; x = 3 falls in index 3.
    _cellCount = {static_cast<int>(_dim.x / _cellSize) + 1, static_cast<int>(_dim.y / _cellSize) + 1};
    _cells = ObjectPoolGroup::Allocate<Pooled2dArray<Cell*>>();
    _cells->Init(_cellCount.x, _cellCount.y);
    for (int i = 0; i < _elements->Count(); ++i) {
        const Element& el = (*_elements)[i];
        // A point with no finite position has no cell and is never found.
        if (!IsFinite(el.position)) continue;
        const glm::ivec2 ij = Get2dIndex(el.position);
        Cell*& cell = (*_cells)(ij.x, ij.y);
        // Cells are made on first use, so readers must expect null for empty ones.
        if (!cell) {
            cell = ObjectPoolGroup::Allocate<Cell>();
            cell->Init(20);
        }
        cell->Add(el);
    }
}

// The result list comes from the pool and the grid keeps no pointer to it, so Destroy does not
// release it; that is left to the caller.
PooledList<void*>* Grid2d::GetElementsInRadius(const glm::vec2& center, float radius) const {
    const float h = radius * 1.4142135f;
    const glm::vec2 hi_corner = _origin + _dim;
    // Clamping keeps the indices inside the grid. A centre far outside is led to border cells,
    // where the distance test still rejects points out of reach.
    const glm::vec2 lo = glm::clamp(center - glm::vec2(h), _origin, hi_corner);
    const glm::vec2 hi = glm::clamp(center + glm::vec2(h), _origin, hi_corner);
    auto* result = ObjectPoolGroup::Allocate<PooledList<void*>>();
    result->Init(200);
    // Must come before Get2dIndex: converting a NaN or infinite value to int is undefined. Without
    // cells the caller gets an empty list, not null.
    if (!_cells || !IsFinite(center) || !std::isfinite(radius)) return result;
    const glm::ivec2 i0 = Get2dIndex(lo);
    // The upper corner of the covered rectangle maps to the last cell (a rounding step past it
    // would leave the grid).
    const glm::ivec2 i1 = glm::min(Get2dIndex(hi), _cellCount - 1);
    if (i1.x < i0.x) return result;
    const float r2 = radius * radius;
    for (int i = i0.x; i <= i1.x; ++i)
        for (int j = i0.y; j <= i1.y; ++j) {
            const Cell* cell = (*_cells)(i, j);
            if (!cell) continue;
            for (int k = 0; k < cell->Count(); ++k) {
                const Element& el = (*cell)[k];
                const glm::vec2 d = el.position - center;
                // The square of cells is wider than the circle, so the exact distance decides. The
                // rim counts: radius 5 finds a point at offset (3, 4).
                if (r2 >= d.x * d.x + d.y * d.y) result->Add(el.obj);
            }
        }
    return result;
}

const Grid2d::Cell* Grid2d::CellAt(int i, int j) const {
    return _cells ? (*_cells)(i, j) : nullptr;
}

void Grid2d::DebugDraw() const {
    if (!_cells) return;
    const int nx = static_cast<int>(_dim.x / _cellSize);
    const int ny = static_cast<int>(_dim.y / _cellSize);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const Cell* cell = (*_cells)(i, j);
            const int n = cell ? cell->Count() : 0;
            // 4 elements still give green, 5 give red and 10 give blue.
            const glm::vec4 color = n == 0   ? glm::vec4(1, 1, 1, 1)
                                    : n < 5  ? glm::vec4(0, 1, 0, 1)
                                    : n < 10 ? glm::vec4(1, 0, 0, 1)
                                             : glm::vec4(0, 0, 1, 1);
            const glm::vec3 a(_origin.x + i * _cellSize, 0.0f, _origin.y + j * _cellSize);
            const glm::vec3 b(_origin.x + (i + 1) * _cellSize, 0.0f, _origin.y + (j + 1) * _cellSize);
            DrawHelper::DrawAABB(a, b, color);
        }
}

void Grid2d::ReleaseCells() {
    if (!_cells) return;
    // The array holds pointers to the cells, so they are released while it can still be read.
    const glm::ivec2 dim = _cells->Dim();
    for (int j = 0; j < dim.y; ++j)
        for (int i = 0; i < dim.x; ++i)
            if (Cell* cell = (*_cells)(i, j)) ObjectPoolGroup::Release(cell);
    ObjectPoolGroup::Release(_cells);
    _cells = nullptr;
}

// Both pointers end up null, so a repeated call does nothing; Init and the destructor rely on
// that.
void Grid2d::Destroy() {
    ReleaseCells();
    if (_elements) {
        ObjectPoolGroup::Release(_elements);
        _elements = nullptr;
    }
}

}  // namespace vesk
