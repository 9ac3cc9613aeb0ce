file(REMOVE_RECURSE
  "CMakeFiles/skills_tests.dir/cooldown_manager_test.cpp.o"
  "CMakeFiles/skills_tests.dir/cooldown_manager_test.cpp.o.d"
  "CMakeFiles/skills_tests.dir/movement_test.cpp.o"
  "CMakeFiles/skills_tests.dir/movement_test.cpp.o.d"
  "CMakeFiles/skills_tests.dir/projectile_skills_test.cpp.o"
  "CMakeFiles/skills_tests.dir/projectile_skills_test.cpp.o.d"
  "CMakeFiles/skills_tests.dir/projectile_test.cpp.o"
  "CMakeFiles/skills_tests.dir/projectile_test.cpp.o.d"
  "CMakeFiles/skills_tests.dir/skill_comparison_test.cpp.o"
  "CMakeFiles/skills_tests.dir/skill_comparison_test.cpp.o.d"
  "CMakeFiles/skills_tests.dir/skill_stats_test.cpp.o"
  "CMakeFiles/skills_tests.dir/skill_stats_test.cpp.o.d"
  "CMakeFiles/skills_tests.dir/skills_tests_env.cpp.o"
  "CMakeFiles/skills_tests.dir/skills_tests_env.cpp.o.d"
  "skills_tests"
  "skills_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/skills_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
