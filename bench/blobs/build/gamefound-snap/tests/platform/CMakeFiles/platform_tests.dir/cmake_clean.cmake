file(REMOVE_RECURSE
  "CMakeFiles/platform_tests.dir/base_test.cpp.o"
  "CMakeFiles/platform_tests.dir/base_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/entity_test.cpp.o"
  "CMakeFiles/platform_tests.dir/entity_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/fatal_test.cpp.o"
  "CMakeFiles/platform_tests.dir/fatal_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/frame_order_test.cpp.o"
  "CMakeFiles/platform_tests.dir/frame_order_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/input_test.cpp.o"
  "CMakeFiles/platform_tests.dir/input_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/platform_tests_env.cpp.o"
  "CMakeFiles/platform_tests.dir/platform_tests_env.cpp.o.d"
  "CMakeFiles/platform_tests.dir/routines_test.cpp.o"
  "CMakeFiles/platform_tests.dir/routines_test.cpp.o.d"
  "platform_tests"
  "platform_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
