file(REMOVE_RECURSE
  "CMakeFiles/blobs_tests.dir/blobs_tests_env.cpp.o"
  "CMakeFiles/blobs_tests.dir/blobs_tests_env.cpp.o.d"
  "CMakeFiles/blobs_tests.dir/grid_and_bounds_test.cpp.o"
  "CMakeFiles/blobs_tests.dir/grid_and_bounds_test.cpp.o.d"
  "CMakeFiles/blobs_tests.dir/query_manager_test.cpp.o"
  "CMakeFiles/blobs_tests.dir/query_manager_test.cpp.o.d"
  "blobs_tests"
  "blobs_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/blobs_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
