#pragma once
// The print preview: moves a print-head entity along a cut's loops, layer by layer (nearest loop
// first), while the printed object's material shows it up to the current layer ("_WSHeight").
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/vesk_component.h"
#include "mesh/slice_data.h"

namespace vesk {

class Entity;

class Printer3d final : public VeskComponent {
    VESK_COMPONENT(Printer3d)
public:
    Entity* ObjectToRender = nullptr;
    Entity* PrintHead = nullptr;
    float HorizontalSpeed = 1;
    float VerticalSpeed = 1;
    bool DrawPath = false;
    /// Marks of the loops done in the current layer.
    std::set<std::int32_t> MarkedLoopIsPrinted;

    Printer3d() = default;

    void OnStart() override;
    void OnUpdate() override;

    /// Starts over at the first layer of `slicedMesh` (kept alive for the print).
    void Print(std::shared_ptr<const std::vector<SliceData>> slicedMesh);
    void SetObjectHeight(float height);
    /// One print step of `deltaTime` seconds (what each frame runs).
    void Step(float deltaTime);

    /// The point of the loop through `edgeData` nearest to `headPos` and its distance (the first
    /// of equal ones); (+inf, none) for no point.
    static std::pair<float, const EdgeData*> FindClosestEdgeData(const glm::vec3& headPos,
                                                                 const EdgeData* edgeData);

    bool Printing() const {
        return _slicedMesh && _currentSliceIndex < static_cast<int>(_slicedMesh->size());
    }
    int CurrentSliceIndex() const { return _currentSliceIndex; }
    std::int32_t CurrentMarkId() const { return _currentMarkId; }
    glm::vec3 HeadPosition() const { return _head; }
    const std::vector<glm::vec3>& DebugPoints() const { return _debugPoints; }

private:
    void FinishLoop();

    std::shared_ptr<const std::vector<SliceData>> _slicedMesh;
    int _currentSliceIndex = 0;
    std::int32_t _currentMarkId = -1;
    const EdgeData* _currentEdgeData = nullptr;
    const EdgeData* _initialEdgeData = nullptr;
    float _edgeProgress = 0;
    /// Segments the current loop may still take: its point count, so links that do not close
    /// cannot keep the head going round forever.
    std::size_t _segmentsLeft = 0;
    glm::vec3 _head{0.0f};
    std::vector<glm::vec3> _debugPoints;
    LoopWalk _walk;
};

}  // namespace vesk
