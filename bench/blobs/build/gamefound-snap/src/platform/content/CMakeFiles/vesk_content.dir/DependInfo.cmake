
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/platform/content/component_registry.cpp" "src/platform/content/CMakeFiles/vesk_content.dir/component_registry.cpp.o" "gcc" "src/platform/content/CMakeFiles/vesk_content.dir/component_registry.cpp.o.d"
  "/tmp/gf-src/src/platform/content/content_error.cpp" "src/platform/content/CMakeFiles/vesk_content.dir/content_error.cpp.o" "gcc" "src/platform/content/CMakeFiles/vesk_content.dir/content_error.cpp.o.d"
  "/tmp/gf-src/src/platform/content/content_loader.cpp" "src/platform/content/CMakeFiles/vesk_content.dir/content_loader.cpp.o" "gcc" "src/platform/content/CMakeFiles/vesk_content.dir/content_loader.cpp.o.d"
  "/tmp/gf-src/src/platform/content/field_table.cpp" "src/platform/content/CMakeFiles/vesk_content.dir/field_table.cpp.o" "gcc" "src/platform/content/CMakeFiles/vesk_content.dir/field_table.cpp.o.d"
  "/tmp/gf-src/src/platform/content/json_node.cpp" "src/platform/content/CMakeFiles/vesk_content.dir/json_node.cpp.o" "gcc" "src/platform/content/CMakeFiles/vesk_content.dir/json_node.cpp.o.d"
  "/tmp/gf-src/src/platform/content/layers_loader.cpp" "src/platform/content/CMakeFiles/vesk_content.dir/layers_loader.cpp.o" "gcc" "src/platform/content/CMakeFiles/vesk_content.dir/layers_loader.cpp.o.d"
  "/tmp/gf-src/src/platform/content/load_context.cpp" "src/platform/content/CMakeFiles/vesk_content.dir/load_context.cpp.o" "gcc" "src/platform/content/CMakeFiles/vesk_content.dir/load_context.cpp.o.d"
  "/tmp/gf-src/src/platform/content/template_loader.cpp" "src/platform/content/CMakeFiles/vesk_content.dir/template_loader.cpp.o" "gcc" "src/platform/content/CMakeFiles/vesk_content.dir/template_loader.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
