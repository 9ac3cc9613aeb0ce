
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/tests/progression/data_manager_test.cpp" "tests/progression/CMakeFiles/progression_tests.dir/data_manager_test.cpp.o" "gcc" "tests/progression/CMakeFiles/progression_tests.dir/data_manager_test.cpp.o.d"
  "/tmp/gf-src/tests/progression/haptics_test.cpp" "tests/progression/CMakeFiles/progression_tests.dir/haptics_test.cpp.o" "gcc" "tests/progression/CMakeFiles/progression_tests.dir/haptics_test.cpp.o.d"
  "/work/main/bench/blobs/build/gamefound-snap/tests/progression/progression_tests_env.cpp" "tests/progression/CMakeFiles/progression_tests.dir/progression_tests_env.cpp.o" "gcc" "tests/progression/CMakeFiles/progression_tests.dir/progression_tests_env.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/progression/CMakeFiles/vesk_progression.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/services/CMakeFiles/vesk_services.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/storage/CMakeFiles/vesk_storage.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
