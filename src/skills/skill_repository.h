#pragma once
// Every skill the run can offer: the active definitions and the passive ones (scene data).
#include <vector>

#include "core/vesk_component.h"

namespace vesk {

class SkillInfo;
class PassiveSkillInfo;

class SkillRepository : public VeskComponent {
    VESK_COMPONENT(SkillRepository)
public:
    std::vector<SkillInfo*> SkillInfos;
    std::vector<PassiveSkillInfo*> PassiveSkillInfos;
};

}  // namespace vesk
