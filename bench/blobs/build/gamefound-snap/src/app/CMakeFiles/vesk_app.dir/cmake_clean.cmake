file(REMOVE_RECURSE
  "CMakeFiles/vesk_app.dir/app.cpp.o"
  "CMakeFiles/vesk_app.dir/app.cpp.o.d"
  "CMakeFiles/vesk_app.dir/app_options.cpp.o"
  "CMakeFiles/vesk_app.dir/app_options.cpp.o.d"
  "libvesk_app.a"
  "libvesk_app.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_app.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
