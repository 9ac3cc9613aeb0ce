file(REMOVE_RECURSE
  "CMakeFiles/render_tests.dir/anim_test.cpp.o"
  "CMakeFiles/render_tests.dir/anim_test.cpp.o.d"
  "CMakeFiles/render_tests.dir/camera_test.cpp.o"
  "CMakeFiles/render_tests.dir/camera_test.cpp.o.d"
  "CMakeFiles/render_tests.dir/command_model_test.cpp.o"
  "CMakeFiles/render_tests.dir/command_model_test.cpp.o.d"
  "CMakeFiles/render_tests.dir/particles_test.cpp.o"
  "CMakeFiles/render_tests.dir/particles_test.cpp.o.d"
  "CMakeFiles/render_tests.dir/pipeline_test.cpp.o"
  "CMakeFiles/render_tests.dir/pipeline_test.cpp.o.d"
  "CMakeFiles/render_tests.dir/render_tests_env.cpp.o"
  "CMakeFiles/render_tests.dir/render_tests_env.cpp.o.d"
  "CMakeFiles/render_tests.dir/shader_validation_test.cpp.o"
  "CMakeFiles/render_tests.dir/shader_validation_test.cpp.o.d"
  "render_tests"
  "render_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/render_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
