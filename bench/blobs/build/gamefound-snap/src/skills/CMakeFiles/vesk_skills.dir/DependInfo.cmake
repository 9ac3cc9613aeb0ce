
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/skills/cooldown_manager.cpp" "src/skills/CMakeFiles/vesk_skills.dir/cooldown_manager.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/cooldown_manager.cpp.o.d"
  "/tmp/gf-src/src/skills/damage_debugger.cpp" "src/skills/CMakeFiles/vesk_skills.dir/damage_debugger.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/damage_debugger.cpp.o.d"
  "/tmp/gf-src/src/skills/effect_scaling.cpp" "src/skills/CMakeFiles/vesk_skills.dir/effect_scaling.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/effect_scaling.cpp.o.d"
  "/tmp/gf-src/src/skills/fireball_skill.cpp" "src/skills/CMakeFiles/vesk_skills.dir/fireball_skill.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/fireball_skill.cpp.o.d"
  "/tmp/gf-src/src/skills/fireball_skill_info.cpp" "src/skills/CMakeFiles/vesk_skills.dir/fireball_skill_info.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/fireball_skill_info.cpp.o.d"
  "/tmp/gf-src/src/skills/forward_spawn.cpp" "src/skills/CMakeFiles/vesk_skills.dir/forward_spawn.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/forward_spawn.cpp.o.d"
  "/tmp/gf-src/src/skills/knife_throwing.cpp" "src/skills/CMakeFiles/vesk_skills.dir/knife_throwing.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/knife_throwing.cpp.o.d"
  "/tmp/gf-src/src/skills/knife_throwing_info.cpp" "src/skills/CMakeFiles/vesk_skills.dir/knife_throwing_info.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/knife_throwing_info.cpp.o.d"
  "/tmp/gf-src/src/skills/magic_wand.cpp" "src/skills/CMakeFiles/vesk_skills.dir/magic_wand.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/magic_wand.cpp.o.d"
  "/tmp/gf-src/src/skills/magic_wand_skill_info.cpp" "src/skills/CMakeFiles/vesk_skills.dir/magic_wand_skill_info.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/magic_wand_skill_info.cpp.o.d"
  "/tmp/gf-src/src/skills/orbital_movement.cpp" "src/skills/CMakeFiles/vesk_skills.dir/orbital_movement.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/orbital_movement.cpp.o.d"
  "/tmp/gf-src/src/skills/projectile.cpp" "src/skills/CMakeFiles/vesk_skills.dir/projectile.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/projectile.cpp.o.d"
  "/tmp/gf-src/src/skills/radial_spawn.cpp" "src/skills/CMakeFiles/vesk_skills.dir/radial_spawn.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/radial_spawn.cpp.o.d"
  "/tmp/gf-src/src/skills/random_walk_movement.cpp" "src/skills/CMakeFiles/vesk_skills.dir/random_walk_movement.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/random_walk_movement.cpp.o.d"
  "/tmp/gf-src/src/skills/rotational_spawn.cpp" "src/skills/CMakeFiles/vesk_skills.dir/rotational_spawn.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/rotational_spawn.cpp.o.d"
  "/tmp/gf-src/src/skills/sinusoidal_movement.cpp" "src/skills/CMakeFiles/vesk_skills.dir/sinusoidal_movement.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/sinusoidal_movement.cpp.o.d"
  "/tmp/gf-src/src/skills/skill_comparison.cpp" "src/skills/CMakeFiles/vesk_skills.dir/skill_comparison.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/skill_comparison.cpp.o.d"
  "/tmp/gf-src/src/skills/skill_info_data.cpp" "src/skills/CMakeFiles/vesk_skills.dir/skill_info_data.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/skill_info_data.cpp.o.d"
  "/tmp/gf-src/src/skills/stat_type_string_converter.cpp" "src/skills/CMakeFiles/vesk_skills.dir/stat_type_string_converter.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/stat_type_string_converter.cpp.o.d"
  "/tmp/gf-src/src/skills/target_generators.cpp" "src/skills/CMakeFiles/vesk_skills.dir/target_generators.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/target_generators.cpp.o.d"
  "/tmp/gf-src/src/skills/throwing_weapon_hit_capturer.cpp" "src/skills/CMakeFiles/vesk_skills.dir/throwing_weapon_hit_capturer.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/throwing_weapon_hit_capturer.cpp.o.d"
  "/tmp/gf-src/src/skills/throwing_weapon_skill.cpp" "src/skills/CMakeFiles/vesk_skills.dir/throwing_weapon_skill.cpp.o" "gcc" "src/skills/CMakeFiles/vesk_skills.dir/throwing_weapon_skill.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/characters/CMakeFiles/vesk_characters.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/run/CMakeFiles/vesk_run.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/characters/CMakeFiles/vesk_character_stats.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/blobs/CMakeFiles/vesk_blobs.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/services/CMakeFiles/vesk_services.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/physics/CMakeFiles/vesk_physics.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
