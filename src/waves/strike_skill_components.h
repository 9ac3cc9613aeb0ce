#pragma once
// Makes the strike skills, the bosses' telegraphed skills and their scene objects (bolts, sparks,
// meteors, blade rains, blades, warning circles, burning zones) nameable in content.
namespace vesk {

void RegisterStrikeSkillComponents();

}  // namespace vesk
