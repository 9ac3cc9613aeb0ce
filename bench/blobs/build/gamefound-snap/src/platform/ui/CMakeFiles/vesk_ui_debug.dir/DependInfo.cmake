
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/platform/ui/debug/debug_ui.cpp" "src/platform/ui/CMakeFiles/vesk_ui_debug.dir/debug/debug_ui.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui_debug.dir/debug/debug_ui.cpp.o.d"
  "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp" "src/platform/ui/CMakeFiles/vesk_ui_debug.dir/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui_debug.dir/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/ui/CMakeFiles/vesk_ui.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/render/CMakeFiles/vesk_render.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
