file(REMOVE_RECURSE
  "CMakeFiles/progression_tests.dir/data_manager_test.cpp.o"
  "CMakeFiles/progression_tests.dir/data_manager_test.cpp.o.d"
  "CMakeFiles/progression_tests.dir/haptics_test.cpp.o"
  "CMakeFiles/progression_tests.dir/haptics_test.cpp.o.d"
  "CMakeFiles/progression_tests.dir/progression_tests_env.cpp.o"
  "CMakeFiles/progression_tests.dir/progression_tests_env.cpp.o.d"
  "progression_tests"
  "progression_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/progression_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
