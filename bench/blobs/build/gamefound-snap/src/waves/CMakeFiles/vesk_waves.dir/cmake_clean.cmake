file(REMOVE_RECURSE
  "CMakeFiles/vesk_waves.dir/drop_collection_system.cpp.o"
  "CMakeFiles/vesk_waves.dir/drop_collection_system.cpp.o.d"
  "libvesk_waves.a"
  "libvesk_waves.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_waves.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
