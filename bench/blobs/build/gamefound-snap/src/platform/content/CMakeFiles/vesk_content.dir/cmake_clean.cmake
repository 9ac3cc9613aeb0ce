file(REMOVE_RECURSE
  "CMakeFiles/vesk_content.dir/component_registry.cpp.o"
  "CMakeFiles/vesk_content.dir/component_registry.cpp.o.d"
  "CMakeFiles/vesk_content.dir/content_error.cpp.o"
  "CMakeFiles/vesk_content.dir/content_error.cpp.o.d"
  "CMakeFiles/vesk_content.dir/content_loader.cpp.o"
  "CMakeFiles/vesk_content.dir/content_loader.cpp.o.d"
  "CMakeFiles/vesk_content.dir/field_table.cpp.o"
  "CMakeFiles/vesk_content.dir/field_table.cpp.o.d"
  "CMakeFiles/vesk_content.dir/json_node.cpp.o"
  "CMakeFiles/vesk_content.dir/json_node.cpp.o.d"
  "CMakeFiles/vesk_content.dir/layers_loader.cpp.o"
  "CMakeFiles/vesk_content.dir/layers_loader.cpp.o.d"
  "CMakeFiles/vesk_content.dir/load_context.cpp.o"
  "CMakeFiles/vesk_content.dir/load_context.cpp.o.d"
  "CMakeFiles/vesk_content.dir/template_loader.cpp.o"
  "CMakeFiles/vesk_content.dir/template_loader.cpp.o.d"
  "libvesk_content.a"
  "libvesk_content.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_content.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
