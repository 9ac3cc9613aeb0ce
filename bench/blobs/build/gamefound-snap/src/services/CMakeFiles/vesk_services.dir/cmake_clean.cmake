file(REMOVE_RECURSE
  "CMakeFiles/vesk_services.dir/vibration_manager.cpp.o"
  "CMakeFiles/vesk_services.dir/vibration_manager.cpp.o.d"
  "libvesk_services.a"
  "libvesk_services.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_services.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
