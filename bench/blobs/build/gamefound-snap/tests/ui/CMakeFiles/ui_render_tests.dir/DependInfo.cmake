
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/tests/ui/render/ui_renderer_test.cpp" "tests/ui/CMakeFiles/ui_render_tests.dir/render/ui_renderer_test.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_render_tests.dir/render/ui_renderer_test.cpp.o.d"
  "/work/main/bench/blobs/build/gamefound-snap/tests/ui/ui_render_tests_env.cpp" "tests/ui/CMakeFiles/ui_render_tests.dir/ui_render_tests_env.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_render_tests.dir/ui_render_tests_env.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
