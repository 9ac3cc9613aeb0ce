file(REMOVE_RECURSE
  "CMakeFiles/vesk_render_host.dir/host/screenshot.cpp.o"
  "CMakeFiles/vesk_render_host.dir/host/screenshot.cpp.o.d"
  "CMakeFiles/vesk_render_host.dir/host/window_renderer.cpp.o"
  "CMakeFiles/vesk_render_host.dir/host/window_renderer.cpp.o.d"
  "libvesk_render_host.a"
  "libvesk_render_host.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_render_host.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
