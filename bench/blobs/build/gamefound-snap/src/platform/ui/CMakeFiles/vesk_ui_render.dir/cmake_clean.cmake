file(REMOVE_RECURSE
  "CMakeFiles/vesk_ui_render.dir/render/ui_renderer.cpp.o"
  "CMakeFiles/vesk_ui_render.dir/render/ui_renderer.cpp.o.d"
  "libvesk_ui_render.a"
  "libvesk_ui_render.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_ui_render.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
