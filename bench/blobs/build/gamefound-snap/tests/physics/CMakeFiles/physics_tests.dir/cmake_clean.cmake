file(REMOVE_RECURSE
  "CMakeFiles/physics_tests.dir/allocation_test.cpp.o"
  "CMakeFiles/physics_tests.dir/allocation_test.cpp.o.d"
  "CMakeFiles/physics_tests.dir/contacts_test.cpp.o"
  "CMakeFiles/physics_tests.dir/contacts_test.cpp.o.d"
  "CMakeFiles/physics_tests.dir/dynamics_test.cpp.o"
  "CMakeFiles/physics_tests.dir/dynamics_test.cpp.o.d"
  "CMakeFiles/physics_tests.dir/physics_tests_env.cpp.o"
  "CMakeFiles/physics_tests.dir/physics_tests_env.cpp.o.d"
  "CMakeFiles/physics_tests.dir/queries_test.cpp.o"
  "CMakeFiles/physics_tests.dir/queries_test.cpp.o.d"
  "physics_tests"
  "physics_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/physics_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
