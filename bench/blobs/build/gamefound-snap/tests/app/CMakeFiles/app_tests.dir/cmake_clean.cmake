file(REMOVE_RECURSE
  "CMakeFiles/app_tests.dir/app_tests_env.cpp.o"
  "CMakeFiles/app_tests.dir/app_tests_env.cpp.o.d"
  "CMakeFiles/app_tests.dir/command_line_test.cpp.o"
  "CMakeFiles/app_tests.dir/command_line_test.cpp.o.d"
  "app_tests"
  "app_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/app_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
