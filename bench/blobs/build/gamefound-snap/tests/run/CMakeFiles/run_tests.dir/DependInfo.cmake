
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/tests/run/entity_factory_test.cpp" "tests/run/CMakeFiles/run_tests.dir/entity_factory_test.cpp.o" "gcc" "tests/run/CMakeFiles/run_tests.dir/entity_factory_test.cpp.o.d"
  "/tmp/gf-src/tests/run/event_handler_test.cpp" "tests/run/CMakeFiles/run_tests.dir/event_handler_test.cpp.o" "gcc" "tests/run/CMakeFiles/run_tests.dir/event_handler_test.cpp.o.d"
  "/work/main/bench/blobs/build/gamefound-snap/tests/run/run_tests_env.cpp" "tests/run/CMakeFiles/run_tests.dir/run_tests_env.cpp.o" "gcc" "tests/run/CMakeFiles/run_tests.dir/run_tests_env.cpp.o.d"
  "/tmp/gf-src/tests/run/world_test.cpp" "tests/run/CMakeFiles/run_tests.dir/world_test.cpp.o" "gcc" "tests/run/CMakeFiles/run_tests.dir/world_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/run/CMakeFiles/vesk_run.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/characters/CMakeFiles/vesk_character_stats.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/blobs/CMakeFiles/vesk_blobs.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/physics/CMakeFiles/vesk_physics.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
