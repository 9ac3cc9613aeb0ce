file(REMOVE_RECURSE
  "CMakeFiles/characters_tests.dir/boss_test.cpp.o"
  "CMakeFiles/characters_tests.dir/boss_test.cpp.o.d"
  "CMakeFiles/characters_tests.dir/characters_tests_env.cpp.o"
  "CMakeFiles/characters_tests.dir/characters_tests_env.cpp.o.d"
  "CMakeFiles/characters_tests.dir/enemy_test.cpp.o"
  "CMakeFiles/characters_tests.dir/enemy_test.cpp.o.d"
  "CMakeFiles/characters_tests.dir/player_test.cpp.o"
  "CMakeFiles/characters_tests.dir/player_test.cpp.o.d"
  "characters_tests"
  "characters_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/characters_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
