file(REMOVE_RECURSE
  "CMakeFiles/vesk_storage.dir/atomic_file.cpp.o"
  "CMakeFiles/vesk_storage.dir/atomic_file.cpp.o.d"
  "CMakeFiles/vesk_storage.dir/data_dir.cpp.o"
  "CMakeFiles/vesk_storage.dir/data_dir.cpp.o.d"
  "CMakeFiles/vesk_storage.dir/preference_store.cpp.o"
  "CMakeFiles/vesk_storage.dir/preference_store.cpp.o.d"
  "libvesk_storage.a"
  "libvesk_storage.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_storage.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
