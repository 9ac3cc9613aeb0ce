
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/characters/character_stats.cpp" "src/characters/CMakeFiles/vesk_character_stats.dir/character_stats.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_character_stats.dir/character_stats.cpp.o.d"
  "/tmp/gf-src/src/characters/damage_zone.cpp" "src/characters/CMakeFiles/vesk_character_stats.dir/damage_zone.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_character_stats.dir/damage_zone.cpp.o.d"
  "/tmp/gf-src/src/characters/hit_applier.cpp" "src/characters/CMakeFiles/vesk_character_stats.dir/hit_applier.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_character_stats.dir/hit_applier.cpp.o.d"
  "/tmp/gf-src/src/characters/hp_component.cpp" "src/characters/CMakeFiles/vesk_character_stats.dir/hp_component.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_character_stats.dir/hp_component.cpp.o.d"
  "/tmp/gf-src/src/characters/stat_modifier.cpp" "src/characters/CMakeFiles/vesk_character_stats.dir/stat_modifier.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_character_stats.dir/stat_modifier.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/run/CMakeFiles/vesk_run.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/physics/CMakeFiles/vesk_physics.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/blobs/CMakeFiles/vesk_blobs.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
