#pragma once
// Makes the area, aura, orbiting and blade skills, the decorative spinner and the pool load tests
// nameable in content. Called from RegisterGameplayComponents.
namespace vesk {

void RegisterAreaSkillComponents();

}  // namespace vesk
