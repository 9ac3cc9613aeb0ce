
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/bench/blobs/build/gamefound-snap/tests/content/content_tests_env.cpp" "tests/content/CMakeFiles/content_tests.dir/content_tests_env.cpp.o" "gcc" "tests/content/CMakeFiles/content_tests.dir/content_tests_env.cpp.o.d"
  "/tmp/gf-src/tests/content/field_table_test.cpp" "tests/content/CMakeFiles/content_tests.dir/field_table_test.cpp.o" "gcc" "tests/content/CMakeFiles/content_tests.dir/field_table_test.cpp.o.d"
  "/tmp/gf-src/tests/content/json_node_test.cpp" "tests/content/CMakeFiles/content_tests.dir/json_node_test.cpp.o" "gcc" "tests/content/CMakeFiles/content_tests.dir/json_node_test.cpp.o.d"
  "/tmp/gf-src/tests/content/template_test.cpp" "tests/content/CMakeFiles/content_tests.dir/template_test.cpp.o" "gcc" "tests/content/CMakeFiles/content_tests.dir/template_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/content/CMakeFiles/vesk_content.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/storage/CMakeFiles/vesk_storage.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
