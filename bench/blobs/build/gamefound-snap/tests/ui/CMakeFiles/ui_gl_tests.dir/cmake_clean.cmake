file(REMOVE_RECURSE
  "CMakeFiles/ui_gl_tests.dir/gl/ui_gl_test.cpp.o"
  "CMakeFiles/ui_gl_tests.dir/gl/ui_gl_test.cpp.o.d"
  "CMakeFiles/ui_gl_tests.dir/ui_gl_tests_env.cpp.o"
  "CMakeFiles/ui_gl_tests.dir/ui_gl_tests_env.cpp.o.d"
  "ui_gl_tests"
  "ui_gl_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ui_gl_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
