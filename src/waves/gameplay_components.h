#pragma once
// Makes the hero, enemy, boss, drop, projectile and skill components nameable in content, with
// the field names of their stored form. Call once before loading content (registering again only
// replaces the tables).
namespace vesk {

void RegisterGameplayComponents();

}  // namespace vesk
