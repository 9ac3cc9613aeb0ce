
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/bench/blobs/build/gamefound-snap/tests/app/app_tests_env.cpp" "tests/app/CMakeFiles/app_tests.dir/app_tests_env.cpp.o" "gcc" "tests/app/CMakeFiles/app_tests.dir/app_tests_env.cpp.o.d"
  "/tmp/gf-src/tests/app/command_line_test.cpp" "tests/app/CMakeFiles/app_tests.dir/command_line_test.cpp.o" "gcc" "tests/app/CMakeFiles/app_tests.dir/command_line_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/app/CMakeFiles/vesk_app.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/content/CMakeFiles/vesk_content.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/storage/CMakeFiles/vesk_storage.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/host/sdl/CMakeFiles/vesk_host_sdl.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
