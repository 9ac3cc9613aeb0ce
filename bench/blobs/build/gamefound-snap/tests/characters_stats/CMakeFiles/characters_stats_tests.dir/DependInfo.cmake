
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/bench/blobs/build/gamefound-snap/tests/characters_stats/characters_stats_tests_env.cpp" "tests/characters_stats/CMakeFiles/characters_stats_tests.dir/characters_stats_tests_env.cpp.o" "gcc" "tests/characters_stats/CMakeFiles/characters_stats_tests.dir/characters_stats_tests_env.cpp.o.d"
  "/tmp/gf-src/tests/characters_stats/hits_test.cpp" "tests/characters_stats/CMakeFiles/characters_stats_tests.dir/hits_test.cpp.o" "gcc" "tests/characters_stats/CMakeFiles/characters_stats_tests.dir/hits_test.cpp.o.d"
  "/tmp/gf-src/tests/characters_stats/stats_and_health_test.cpp" "tests/characters_stats/CMakeFiles/characters_stats_tests.dir/stats_and_health_test.cpp.o" "gcc" "tests/characters_stats/CMakeFiles/characters_stats_tests.dir/stats_and_health_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/characters/CMakeFiles/vesk_character_stats.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/run/CMakeFiles/vesk_run.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/blobs/CMakeFiles/vesk_blobs.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/physics/CMakeFiles/vesk_physics.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
