
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/tests/skills/cooldown_manager_test.cpp" "tests/skills/CMakeFiles/skills_tests.dir/cooldown_manager_test.cpp.o" "gcc" "tests/skills/CMakeFiles/skills_tests.dir/cooldown_manager_test.cpp.o.d"
  "/tmp/gf-src/tests/skills/movement_test.cpp" "tests/skills/CMakeFiles/skills_tests.dir/movement_test.cpp.o" "gcc" "tests/skills/CMakeFiles/skills_tests.dir/movement_test.cpp.o.d"
  "/tmp/gf-src/tests/skills/projectile_skills_test.cpp" "tests/skills/CMakeFiles/skills_tests.dir/projectile_skills_test.cpp.o" "gcc" "tests/skills/CMakeFiles/skills_tests.dir/projectile_skills_test.cpp.o.d"
  "/tmp/gf-src/tests/skills/projectile_test.cpp" "tests/skills/CMakeFiles/skills_tests.dir/projectile_test.cpp.o" "gcc" "tests/skills/CMakeFiles/skills_tests.dir/projectile_test.cpp.o.d"
  "/tmp/gf-src/tests/skills/skill_comparison_test.cpp" "tests/skills/CMakeFiles/skills_tests.dir/skill_comparison_test.cpp.o" "gcc" "tests/skills/CMakeFiles/skills_tests.dir/skill_comparison_test.cpp.o.d"
  "/tmp/gf-src/tests/skills/skill_stats_test.cpp" "tests/skills/CMakeFiles/skills_tests.dir/skill_stats_test.cpp.o" "gcc" "tests/skills/CMakeFiles/skills_tests.dir/skill_stats_test.cpp.o.d"
  "/work/main/bench/blobs/build/gamefound-snap/tests/skills/skills_tests_env.cpp" "tests/skills/CMakeFiles/skills_tests.dir/skills_tests_env.cpp.o" "gcc" "tests/skills/CMakeFiles/skills_tests.dir/skills_tests_env.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/skills/CMakeFiles/vesk_skills.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/characters/CMakeFiles/vesk_characters.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/characters/CMakeFiles/vesk_character_stats.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/services/CMakeFiles/vesk_services.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/run/CMakeFiles/vesk_run.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/blobs/CMakeFiles/vesk_blobs.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/physics/CMakeFiles/vesk_physics.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
