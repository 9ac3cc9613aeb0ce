file(REMOVE_RECURSE
  "CMakeFiles/ui_render_tests.dir/render/ui_renderer_test.cpp.o"
  "CMakeFiles/ui_render_tests.dir/render/ui_renderer_test.cpp.o.d"
  "CMakeFiles/ui_render_tests.dir/ui_render_tests_env.cpp.o"
  "CMakeFiles/ui_render_tests.dir/ui_render_tests_env.cpp.o.d"
  "ui_render_tests"
  "ui_render_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ui_render_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
