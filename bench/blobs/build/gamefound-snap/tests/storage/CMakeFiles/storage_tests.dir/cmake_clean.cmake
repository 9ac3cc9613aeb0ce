file(REMOVE_RECURSE
  "CMakeFiles/storage_tests.dir/data_dir_test.cpp.o"
  "CMakeFiles/storage_tests.dir/data_dir_test.cpp.o.d"
  "CMakeFiles/storage_tests.dir/preference_store_test.cpp.o"
  "CMakeFiles/storage_tests.dir/preference_store_test.cpp.o.d"
  "CMakeFiles/storage_tests.dir/storage_tests_env.cpp.o"
  "CMakeFiles/storage_tests.dir/storage_tests_env.cpp.o.d"
  "storage_tests"
  "storage_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/storage_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
