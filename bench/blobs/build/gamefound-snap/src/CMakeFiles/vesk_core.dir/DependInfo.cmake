
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/core/debug_lib.cpp" "src/CMakeFiles/vesk_core.dir/core/debug_lib.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/debug_lib.cpp.o.d"
  "/tmp/gf-src/src/core/draw_helper.cpp" "src/CMakeFiles/vesk_core.dir/core/draw_helper.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/draw_helper.cpp.o.d"
  "/tmp/gf-src/src/core/game_utils.cpp" "src/CMakeFiles/vesk_core.dir/core/game_utils.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/game_utils.cpp.o.d"
  "/tmp/gf-src/src/core/geom_utils.cpp" "src/CMakeFiles/vesk_core.dir/core/geom_utils.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/geom_utils.cpp.o.d"
  "/tmp/gf-src/src/core/gizmo_pen.cpp" "src/CMakeFiles/vesk_core.dir/core/gizmo_pen.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/gizmo_pen.cpp.o.d"
  "/tmp/gf-src/src/core/mesh_utils.cpp" "src/CMakeFiles/vesk_core.dir/core/mesh_utils.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/mesh_utils.cpp.o.d"
  "/tmp/gf-src/src/core/object_pool_group.cpp" "src/CMakeFiles/vesk_core.dir/core/object_pool_group.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/object_pool_group.cpp.o.d"
  "/tmp/gf-src/src/core/routine_extensions.cpp" "src/CMakeFiles/vesk_core.dir/core/routine_extensions.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/routine_extensions.cpp.o.d"
  "/tmp/gf-src/src/core/string_extensions.cpp" "src/CMakeFiles/vesk_core.dir/core/string_extensions.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/string_extensions.cpp.o.d"
  "/tmp/gf-src/src/core/text_format.cpp" "src/CMakeFiles/vesk_core.dir/core/text_format.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/text_format.cpp.o.d"
  "/tmp/gf-src/src/core/transition.cpp" "src/CMakeFiles/vesk_core.dir/core/transition.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/transition.cpp.o.d"
  "/tmp/gf-src/src/core/vesk_component.cpp" "src/CMakeFiles/vesk_core.dir/core/vesk_component.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/vesk_component.cpp.o.d"
  "/tmp/gf-src/src/core/vesk_debug.cpp" "src/CMakeFiles/vesk_core.dir/core/vesk_debug.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/vesk_debug.cpp.o.d"
  "/tmp/gf-src/src/core/vesk_extension.cpp" "src/CMakeFiles/vesk_core.dir/core/vesk_extension.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/vesk_extension.cpp.o.d"
  "/tmp/gf-src/src/core/vesk_gizmo_helper.cpp" "src/CMakeFiles/vesk_core.dir/core/vesk_gizmo_helper.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/vesk_gizmo_helper.cpp.o.d"
  "/tmp/gf-src/src/core/vesk_routine.cpp" "src/CMakeFiles/vesk_core.dir/core/vesk_routine.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/vesk_routine.cpp.o.d"
  "/tmp/gf-src/src/core/vesk_timer.cpp" "src/CMakeFiles/vesk_core.dir/core/vesk_timer.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/vesk_timer.cpp.o.d"
  "/tmp/gf-src/src/core/vesk_transform.cpp" "src/CMakeFiles/vesk_core.dir/core/vesk_transform.cpp.o" "gcc" "src/CMakeFiles/vesk_core.dir/core/vesk_transform.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
