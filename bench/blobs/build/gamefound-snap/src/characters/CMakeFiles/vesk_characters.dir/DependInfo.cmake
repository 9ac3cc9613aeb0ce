
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/characters/boss_enemy_ai.cpp" "src/characters/CMakeFiles/vesk_characters.dir/boss_enemy_ai.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_characters.dir/boss_enemy_ai.cpp.o.d"
  "/tmp/gf-src/src/characters/boss_follower.cpp" "src/characters/CMakeFiles/vesk_characters.dir/boss_follower.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_characters.dir/boss_follower.cpp.o.d"
  "/tmp/gf-src/src/characters/enemy_ai.cpp" "src/characters/CMakeFiles/vesk_characters.dir/enemy_ai.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_characters.dir/enemy_ai.cpp.o.d"
  "/tmp/gf-src/src/characters/enemy_ai_navigation.cpp" "src/characters/CMakeFiles/vesk_characters.dir/enemy_ai_navigation.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_characters.dir/enemy_ai_navigation.cpp.o.d"
  "/tmp/gf-src/src/characters/enemy_script.cpp" "src/characters/CMakeFiles/vesk_characters.dir/enemy_script.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_characters.dir/enemy_script.cpp.o.d"
  "/tmp/gf-src/src/characters/player_controller.cpp" "src/characters/CMakeFiles/vesk_characters.dir/player_controller.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_characters.dir/player_controller.cpp.o.d"
  "/tmp/gf-src/src/characters/player_follower.cpp" "src/characters/CMakeFiles/vesk_characters.dir/player_follower.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_characters.dir/player_follower.cpp.o.d"
  "/tmp/gf-src/src/characters/player_ground_follow.cpp" "src/characters/CMakeFiles/vesk_characters.dir/player_ground_follow.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_characters.dir/player_ground_follow.cpp.o.d"
  "/tmp/gf-src/src/characters/player_script.cpp" "src/characters/CMakeFiles/vesk_characters.dir/player_script.cpp.o" "gcc" "src/characters/CMakeFiles/vesk_characters.dir/player_script.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/characters/CMakeFiles/vesk_character_stats.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/run/CMakeFiles/vesk_run.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/blobs/CMakeFiles/vesk_blobs.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/services/CMakeFiles/vesk_services.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/physics/CMakeFiles/vesk_physics.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
