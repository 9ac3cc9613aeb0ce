file(REMOVE_RECURSE
  "CMakeFiles/ui_tests.dir/content_test.cpp.o"
  "CMakeFiles/ui_tests.dir/content_test.cpp.o.d"
  "CMakeFiles/ui_tests.dir/draw_list_test.cpp.o"
  "CMakeFiles/ui_tests.dir/draw_list_test.cpp.o.d"
  "CMakeFiles/ui_tests.dir/layout_test.cpp.o"
  "CMakeFiles/ui_tests.dir/layout_test.cpp.o.d"
  "CMakeFiles/ui_tests.dir/steady_frame_test.cpp.o"
  "CMakeFiles/ui_tests.dir/steady_frame_test.cpp.o.d"
  "CMakeFiles/ui_tests.dir/stick_test.cpp.o"
  "CMakeFiles/ui_tests.dir/stick_test.cpp.o.d"
  "CMakeFiles/ui_tests.dir/text_test.cpp.o"
  "CMakeFiles/ui_tests.dir/text_test.cpp.o.d"
  "CMakeFiles/ui_tests.dir/tween_test.cpp.o"
  "CMakeFiles/ui_tests.dir/tween_test.cpp.o.d"
  "CMakeFiles/ui_tests.dir/ui_tests_env.cpp.o"
  "CMakeFiles/ui_tests.dir/ui_tests_env.cpp.o.d"
  "CMakeFiles/ui_tests.dir/widget_input_test.cpp.o"
  "CMakeFiles/ui_tests.dir/widget_input_test.cpp.o.d"
  "ui_tests"
  "ui_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ui_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
