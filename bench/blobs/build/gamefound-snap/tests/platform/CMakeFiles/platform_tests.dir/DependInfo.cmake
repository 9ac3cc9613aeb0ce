
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/tests/platform/base_test.cpp" "tests/platform/CMakeFiles/platform_tests.dir/base_test.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/base_test.cpp.o.d"
  "/tmp/gf-src/tests/platform/entity_test.cpp" "tests/platform/CMakeFiles/platform_tests.dir/entity_test.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/entity_test.cpp.o.d"
  "/tmp/gf-src/tests/platform/fatal_test.cpp" "tests/platform/CMakeFiles/platform_tests.dir/fatal_test.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/fatal_test.cpp.o.d"
  "/tmp/gf-src/tests/platform/frame_order_test.cpp" "tests/platform/CMakeFiles/platform_tests.dir/frame_order_test.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/frame_order_test.cpp.o.d"
  "/tmp/gf-src/tests/platform/input_test.cpp" "tests/platform/CMakeFiles/platform_tests.dir/input_test.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/input_test.cpp.o.d"
  "/work/main/bench/blobs/build/gamefound-snap/tests/platform/platform_tests_env.cpp" "tests/platform/CMakeFiles/platform_tests.dir/platform_tests_env.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/platform_tests_env.cpp.o.d"
  "/tmp/gf-src/tests/platform/routines_test.cpp" "tests/platform/CMakeFiles/platform_tests.dir/routines_test.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/routines_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
