#pragma once
// A uniform grid over points on the ground plane (world x, z), rebuilt every frame, answering which
// points lie within a radius. Per frame: Init, Add every point, Update, any number of
// GetElementsInRadius, optionally DebugDraw, then Destroy. All storage comes from ObjectPoolGroup
// and goes back within the frame.
#include <glm/vec2.hpp>

#include "core/pooled_2d_array.h"
#include "core/pooled_list.h"

namespace vesk {

class Grid2d {
public:
    struct Element {
        void* obj = nullptr;  ///< the caller's object; the grid does not own it
        glm::vec2 position{0.0f};
    };
    using Cell = PooledList<Element>;

    explicit Grid2d(float cellSize = 1.0f) : _cellSize(cellSize) {}
    ~Grid2d();
    Grid2d(const Grid2d&) = delete;
    Grid2d& operator=(const Grid2d&) = delete;

    /// Takes the element list for a new frame (giving back anything a previous frame kept).
    void Init();
    void Add(const glm::vec2& point, void* obj);
    /// Builds the cells over the bounds of the added points (0.1 margin; (0,0)-(1,1) when empty).
    /// Points without a finite position get no cell, so they neither stretch the grid nor are found.
    void Update();
    /// The objects of the elements within `radius` of `center` (inclusive), column by column, then
    /// row, then insertion order; empty before Update and for a centre or radius that is not
    /// finite. The list comes from ObjectPoolGroup; the caller releases it.
    PooledList<void*>* GetElementsInRadius(const glm::vec2& center, float radius) const;
    /// The cells as flat boxes, coloured by how many points they hold.
    void DebugDraw() const;
    /// Gives every list and the cell array back.
    void Destroy();

    float CellSize() const { return _cellSize; }
    glm::ivec2 CellCount() const { return _cellCount; }
    glm::vec2 Origin() const { return _origin; }
    glm::vec2 Dim() const { return _dim; }
    /// The points of cell (i, j), or null when it has none.
    const Cell* CellAt(int i, int j) const;
    glm::ivec2 Get2dIndex(const glm::vec2& position) const;

private:
    void ReleaseCells();

    float _cellSize;
    PooledList<Element>* _elements = nullptr;
    Pooled2dArray<Cell*>* _cells = nullptr;
    glm::ivec2 _cellCount{0, 0};
    glm::vec2 _origin{0.0f};
    glm::vec2 _dim{0.0f};
};

}  // namespace vesk
