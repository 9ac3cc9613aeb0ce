file(REMOVE_RECURSE
  "CMakeFiles/content_tests.dir/content_tests_env.cpp.o"
  "CMakeFiles/content_tests.dir/content_tests_env.cpp.o.d"
  "CMakeFiles/content_tests.dir/field_table_test.cpp.o"
  "CMakeFiles/content_tests.dir/field_table_test.cpp.o.d"
  "CMakeFiles/content_tests.dir/json_node_test.cpp.o"
  "CMakeFiles/content_tests.dir/json_node_test.cpp.o.d"
  "CMakeFiles/content_tests.dir/template_test.cpp.o"
  "CMakeFiles/content_tests.dir/template_test.cpp.o.d"
  "content_tests"
  "content_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/content_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
