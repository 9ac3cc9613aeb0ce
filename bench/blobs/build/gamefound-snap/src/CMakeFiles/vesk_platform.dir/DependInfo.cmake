
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/platform/base/alloc_counter.cpp" "src/CMakeFiles/vesk_platform.dir/platform/base/alloc_counter.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/base/alloc_counter.cpp.o.d"
  "/tmp/gf-src/src/platform/base/curve.cpp" "src/CMakeFiles/vesk_platform.dir/platform/base/curve.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/base/curve.cpp.o.d"
  "/tmp/gf-src/src/platform/base/log.cpp" "src/CMakeFiles/vesk_platform.dir/platform/base/log.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/base/log.cpp.o.d"
  "/tmp/gf-src/src/platform/base/random.cpp" "src/CMakeFiles/vesk_platform.dir/platform/base/random.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/base/random.cpp.o.d"
  "/tmp/gf-src/src/platform/debug/debug_lines.cpp" "src/CMakeFiles/vesk_platform.dir/platform/debug/debug_lines.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/debug/debug_lines.cpp.o.d"
  "/tmp/gf-src/src/platform/host/headless_host.cpp" "src/CMakeFiles/vesk_platform.dir/platform/host/headless_host.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/host/headless_host.cpp.o.d"
  "/tmp/gf-src/src/platform/input/input.cpp" "src/CMakeFiles/vesk_platform.dir/platform/input/input.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/input/input.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/component.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/component.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/component.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/engine.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/engine.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/engine.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/entity.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/entity.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/entity.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/layers.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/layers.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/layers.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/object.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/object.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/object.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/routines.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/routines.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/routines.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/scene.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/scene.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/scene.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/templates.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/templates.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/templates.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/time.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/time.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/time.cpp.o.d"
  "/tmp/gf-src/src/platform/scene/transform.cpp" "src/CMakeFiles/vesk_platform.dir/platform/scene/transform.cpp.o" "gcc" "src/CMakeFiles/vesk_platform.dir/platform/scene/transform.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
