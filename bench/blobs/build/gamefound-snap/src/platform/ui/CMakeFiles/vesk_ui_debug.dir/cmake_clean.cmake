file(REMOVE_RECURSE
  "CMakeFiles/vesk_ui_debug.dir/debug/debug_ui.cpp.o"
  "CMakeFiles/vesk_ui_debug.dir/debug/debug_ui.cpp.o.d"
  "CMakeFiles/vesk_ui_debug.dir/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp.o"
  "CMakeFiles/vesk_ui_debug.dir/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp.o.d"
  "libvesk_ui_debug.a"
  "libvesk_ui_debug.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_ui_debug.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
