
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/tests/ui/content_test.cpp" "tests/ui/CMakeFiles/ui_tests.dir/content_test.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_tests.dir/content_test.cpp.o.d"
  "/tmp/gf-src/tests/ui/draw_list_test.cpp" "tests/ui/CMakeFiles/ui_tests.dir/draw_list_test.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_tests.dir/draw_list_test.cpp.o.d"
  "/tmp/gf-src/tests/ui/layout_test.cpp" "tests/ui/CMakeFiles/ui_tests.dir/layout_test.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_tests.dir/layout_test.cpp.o.d"
  "/tmp/gf-src/tests/ui/steady_frame_test.cpp" "tests/ui/CMakeFiles/ui_tests.dir/steady_frame_test.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_tests.dir/steady_frame_test.cpp.o.d"
  "/tmp/gf-src/tests/ui/stick_test.cpp" "tests/ui/CMakeFiles/ui_tests.dir/stick_test.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_tests.dir/stick_test.cpp.o.d"
  "/tmp/gf-src/tests/ui/text_test.cpp" "tests/ui/CMakeFiles/ui_tests.dir/text_test.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_tests.dir/text_test.cpp.o.d"
  "/tmp/gf-src/tests/ui/tween_test.cpp" "tests/ui/CMakeFiles/ui_tests.dir/tween_test.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_tests.dir/tween_test.cpp.o.d"
  "/work/main/bench/blobs/build/gamefound-snap/tests/ui/ui_tests_env.cpp" "tests/ui/CMakeFiles/ui_tests.dir/ui_tests_env.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_tests.dir/ui_tests_env.cpp.o.d"
  "/tmp/gf-src/tests/ui/widget_input_test.cpp" "tests/ui/CMakeFiles/ui_tests.dir/widget_input_test.cpp.o" "gcc" "tests/ui/CMakeFiles/ui_tests.dir/widget_input_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui_content.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/content/CMakeFiles/vesk_content.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
