file(REMOVE_RECURSE
  "CMakeFiles/core_tests.dir/core_tests_env.cpp.o"
  "CMakeFiles/core_tests.dir/core_tests_env.cpp.o.d"
  "CMakeFiles/core_tests.dir/debug_draw_test.cpp.o"
  "CMakeFiles/core_tests.dir/debug_draw_test.cpp.o.d"
  "CMakeFiles/core_tests.dir/helpers_test.cpp.o"
  "CMakeFiles/core_tests.dir/helpers_test.cpp.o.d"
  "CMakeFiles/core_tests.dir/object_pool_test.cpp.o"
  "CMakeFiles/core_tests.dir/object_pool_test.cpp.o.d"
  "CMakeFiles/core_tests.dir/pooled_list_test.cpp.o"
  "CMakeFiles/core_tests.dir/pooled_list_test.cpp.o.d"
  "CMakeFiles/core_tests.dir/routines_test.cpp.o"
  "CMakeFiles/core_tests.dir/routines_test.cpp.o.d"
  "CMakeFiles/core_tests.dir/text_format_test.cpp.o"
  "CMakeFiles/core_tests.dir/text_format_test.cpp.o.d"
  "core_tests"
  "core_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/core_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
