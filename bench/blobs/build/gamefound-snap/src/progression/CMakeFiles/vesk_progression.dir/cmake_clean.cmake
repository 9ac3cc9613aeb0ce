file(REMOVE_RECURSE
  "CMakeFiles/vesk_progression.dir/data.cpp.o"
  "CMakeFiles/vesk_progression.dir/data.cpp.o.d"
  "CMakeFiles/vesk_progression.dir/data_manager.cpp.o"
  "CMakeFiles/vesk_progression.dir/data_manager.cpp.o.d"
  "libvesk_progression.a"
  "libvesk_progression.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_progression.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
