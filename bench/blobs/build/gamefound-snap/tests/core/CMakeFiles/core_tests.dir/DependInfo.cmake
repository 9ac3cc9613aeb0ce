
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/bench/blobs/build/gamefound-snap/tests/core/core_tests_env.cpp" "tests/core/CMakeFiles/core_tests.dir/core_tests_env.cpp.o" "gcc" "tests/core/CMakeFiles/core_tests.dir/core_tests_env.cpp.o.d"
  "/tmp/gf-src/tests/core/debug_draw_test.cpp" "tests/core/CMakeFiles/core_tests.dir/debug_draw_test.cpp.o" "gcc" "tests/core/CMakeFiles/core_tests.dir/debug_draw_test.cpp.o.d"
  "/tmp/gf-src/tests/core/helpers_test.cpp" "tests/core/CMakeFiles/core_tests.dir/helpers_test.cpp.o" "gcc" "tests/core/CMakeFiles/core_tests.dir/helpers_test.cpp.o.d"
  "/tmp/gf-src/tests/core/object_pool_test.cpp" "tests/core/CMakeFiles/core_tests.dir/object_pool_test.cpp.o" "gcc" "tests/core/CMakeFiles/core_tests.dir/object_pool_test.cpp.o.d"
  "/tmp/gf-src/tests/core/pooled_list_test.cpp" "tests/core/CMakeFiles/core_tests.dir/pooled_list_test.cpp.o" "gcc" "tests/core/CMakeFiles/core_tests.dir/pooled_list_test.cpp.o.d"
  "/tmp/gf-src/tests/core/routines_test.cpp" "tests/core/CMakeFiles/core_tests.dir/routines_test.cpp.o" "gcc" "tests/core/CMakeFiles/core_tests.dir/routines_test.cpp.o.d"
  "/tmp/gf-src/tests/core/text_format_test.cpp" "tests/core/CMakeFiles/core_tests.dir/text_format_test.cpp.o" "gcc" "tests/core/CMakeFiles/core_tests.dir/text_format_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
