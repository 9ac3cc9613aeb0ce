file(REMOVE_RECURSE
  "CMakeFiles/render_gl_tests.dir/gl/crowd_test.cpp.o"
  "CMakeFiles/render_gl_tests.dir/gl/crowd_test.cpp.o.d"
  "CMakeFiles/render_gl_tests.dir/gl/gl_scene_test.cpp.o"
  "CMakeFiles/render_gl_tests.dir/gl/gl_scene_test.cpp.o.d"
  "CMakeFiles/render_gl_tests.dir/gl/screenshot_test.cpp.o"
  "CMakeFiles/render_gl_tests.dir/gl/screenshot_test.cpp.o.d"
  "CMakeFiles/render_gl_tests.dir/render_gl_tests_env.cpp.o"
  "CMakeFiles/render_gl_tests.dir/render_gl_tests_env.cpp.o.d"
  "render_gl_tests"
  "render_gl_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/render_gl_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
