
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/tests/render/gl/crowd_test.cpp" "tests/render/CMakeFiles/render_gl_tests.dir/gl/crowd_test.cpp.o" "gcc" "tests/render/CMakeFiles/render_gl_tests.dir/gl/crowd_test.cpp.o.d"
  "/tmp/gf-src/tests/render/gl/gl_scene_test.cpp" "tests/render/CMakeFiles/render_gl_tests.dir/gl/gl_scene_test.cpp.o" "gcc" "tests/render/CMakeFiles/render_gl_tests.dir/gl/gl_scene_test.cpp.o.d"
  "/tmp/gf-src/tests/render/gl/screenshot_test.cpp" "tests/render/CMakeFiles/render_gl_tests.dir/gl/screenshot_test.cpp.o" "gcc" "tests/render/CMakeFiles/render_gl_tests.dir/gl/screenshot_test.cpp.o.d"
  "/work/main/bench/blobs/build/gamefound-snap/tests/render/render_gl_tests_env.cpp" "tests/render/CMakeFiles/render_gl_tests.dir/render_gl_tests_env.cpp.o" "gcc" "tests/render/CMakeFiles/render_gl_tests.dir/render_gl_tests_env.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render_host.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/host/sdl/CMakeFiles/vesk_host_sdl.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
