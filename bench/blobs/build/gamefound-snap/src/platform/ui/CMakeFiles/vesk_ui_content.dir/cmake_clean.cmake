file(REMOVE_RECURSE
  "CMakeFiles/vesk_ui_content.dir/content/ui_content.cpp.o"
  "CMakeFiles/vesk_ui_content.dir/content/ui_content.cpp.o.d"
  "libvesk_ui_content.a"
  "libvesk_ui_content.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_ui_content.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
