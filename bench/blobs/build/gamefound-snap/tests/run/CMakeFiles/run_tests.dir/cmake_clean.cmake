file(REMOVE_RECURSE
  "CMakeFiles/run_tests.dir/entity_factory_test.cpp.o"
  "CMakeFiles/run_tests.dir/entity_factory_test.cpp.o.d"
  "CMakeFiles/run_tests.dir/event_handler_test.cpp.o"
  "CMakeFiles/run_tests.dir/event_handler_test.cpp.o.d"
  "CMakeFiles/run_tests.dir/run_tests_env.cpp.o"
  "CMakeFiles/run_tests.dir/run_tests_env.cpp.o.d"
  "CMakeFiles/run_tests.dir/world_test.cpp.o"
  "CMakeFiles/run_tests.dir/world_test.cpp.o.d"
  "run_tests"
  "run_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/run_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
