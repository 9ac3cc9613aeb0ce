file(REMOVE_RECURSE
  "CMakeFiles/waves_tests.dir/drop_collection_test.cpp.o"
  "CMakeFiles/waves_tests.dir/drop_collection_test.cpp.o.d"
  "CMakeFiles/waves_tests.dir/steady_frames_test.cpp.o"
  "CMakeFiles/waves_tests.dir/steady_frames_test.cpp.o.d"
  "CMakeFiles/waves_tests.dir/waves_tests_env.cpp.o"
  "CMakeFiles/waves_tests.dir/waves_tests_env.cpp.o.d"
  "waves_tests"
  "waves_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/waves_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
