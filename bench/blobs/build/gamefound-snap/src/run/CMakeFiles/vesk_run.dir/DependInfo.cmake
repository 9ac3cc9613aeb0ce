
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/run/entity_factory.cpp" "src/run/CMakeFiles/vesk_run.dir/entity_factory.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/entity_factory.cpp.o.d"
  "/tmp/gf-src/src/run/entity_factory_manager.cpp" "src/run/CMakeFiles/vesk_run.dir/entity_factory_manager.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/entity_factory_manager.cpp.o.d"
  "/tmp/gf-src/src/run/event_handler.cpp" "src/run/CMakeFiles/vesk_run.dir/event_handler.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/event_handler.cpp.o.d"
  "/tmp/gf-src/src/run/floating_text_script.cpp" "src/run/CMakeFiles/vesk_run.dir/floating_text_script.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/floating_text_script.cpp.o.d"
  "/tmp/gf-src/src/run/hit_ui_manager.cpp" "src/run/CMakeFiles/vesk_run.dir/hit_ui_manager.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/hit_ui_manager.cpp.o.d"
  "/tmp/gf-src/src/run/name_table.cpp" "src/run/CMakeFiles/vesk_run.dir/name_table.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/name_table.cpp.o.d"
  "/tmp/gf-src/src/run/null_entity_factory.cpp" "src/run/CMakeFiles/vesk_run.dir/null_entity_factory.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/null_entity_factory.cpp.o.d"
  "/tmp/gf-src/src/run/template_pool_system.cpp" "src/run/CMakeFiles/vesk_run.dir/template_pool_system.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/template_pool_system.cpp.o.d"
  "/tmp/gf-src/src/run/visible_region_calculator.cpp" "src/run/CMakeFiles/vesk_run.dir/visible_region_calculator.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/visible_region_calculator.cpp.o.d"
  "/tmp/gf-src/src/run/world.cpp" "src/run/CMakeFiles/vesk_run.dir/world.cpp.o" "gcc" "src/run/CMakeFiles/vesk_run.dir/world.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/blobs/CMakeFiles/vesk_blobs.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/physics/CMakeFiles/vesk_physics.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
