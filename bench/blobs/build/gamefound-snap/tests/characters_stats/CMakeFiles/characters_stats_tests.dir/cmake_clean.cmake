file(REMOVE_RECURSE
  "CMakeFiles/characters_stats_tests.dir/characters_stats_tests_env.cpp.o"
  "CMakeFiles/characters_stats_tests.dir/characters_stats_tests_env.cpp.o.d"
  "CMakeFiles/characters_stats_tests.dir/hits_test.cpp.o"
  "CMakeFiles/characters_stats_tests.dir/hits_test.cpp.o.d"
  "CMakeFiles/characters_stats_tests.dir/stats_and_health_test.cpp.o"
  "CMakeFiles/characters_stats_tests.dir/stats_and_health_test.cpp.o.d"
  "characters_stats_tests"
  "characters_stats_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/characters_stats_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
