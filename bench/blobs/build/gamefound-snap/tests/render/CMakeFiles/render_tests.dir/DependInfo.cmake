
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/tests/render/anim_test.cpp" "tests/render/CMakeFiles/render_tests.dir/anim_test.cpp.o" "gcc" "tests/render/CMakeFiles/render_tests.dir/anim_test.cpp.o.d"
  "/tmp/gf-src/tests/render/camera_test.cpp" "tests/render/CMakeFiles/render_tests.dir/camera_test.cpp.o" "gcc" "tests/render/CMakeFiles/render_tests.dir/camera_test.cpp.o.d"
  "/tmp/gf-src/tests/render/command_model_test.cpp" "tests/render/CMakeFiles/render_tests.dir/command_model_test.cpp.o" "gcc" "tests/render/CMakeFiles/render_tests.dir/command_model_test.cpp.o.d"
  "/tmp/gf-src/tests/render/particles_test.cpp" "tests/render/CMakeFiles/render_tests.dir/particles_test.cpp.o" "gcc" "tests/render/CMakeFiles/render_tests.dir/particles_test.cpp.o.d"
  "/tmp/gf-src/tests/render/pipeline_test.cpp" "tests/render/CMakeFiles/render_tests.dir/pipeline_test.cpp.o" "gcc" "tests/render/CMakeFiles/render_tests.dir/pipeline_test.cpp.o.d"
  "/work/main/bench/blobs/build/gamefound-snap/tests/render/render_tests_env.cpp" "tests/render/CMakeFiles/render_tests.dir/render_tests_env.cpp.o" "gcc" "tests/render/CMakeFiles/render_tests.dir/render_tests_env.cpp.o.d"
  "/tmp/gf-src/tests/render/shader_validation_test.cpp" "tests/render/CMakeFiles/render_tests.dir/shader_validation_test.cpp.o" "gcc" "tests/render/CMakeFiles/render_tests.dir/shader_validation_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
