file(REMOVE_RECURSE
  "CMakeFiles/vesk_characters.dir/boss_enemy_ai.cpp.o"
  "CMakeFiles/vesk_characters.dir/boss_enemy_ai.cpp.o.d"
  "CMakeFiles/vesk_characters.dir/boss_follower.cpp.o"
  "CMakeFiles/vesk_characters.dir/boss_follower.cpp.o.d"
  "CMakeFiles/vesk_characters.dir/enemy_ai.cpp.o"
  "CMakeFiles/vesk_characters.dir/enemy_ai.cpp.o.d"
  "CMakeFiles/vesk_characters.dir/enemy_ai_navigation.cpp.o"
  "CMakeFiles/vesk_characters.dir/enemy_ai_navigation.cpp.o.d"
  "CMakeFiles/vesk_characters.dir/enemy_script.cpp.o"
  "CMakeFiles/vesk_characters.dir/enemy_script.cpp.o.d"
  "CMakeFiles/vesk_characters.dir/player_controller.cpp.o"
  "CMakeFiles/vesk_characters.dir/player_controller.cpp.o.d"
  "CMakeFiles/vesk_characters.dir/player_follower.cpp.o"
  "CMakeFiles/vesk_characters.dir/player_follower.cpp.o.d"
  "CMakeFiles/vesk_characters.dir/player_ground_follow.cpp.o"
  "CMakeFiles/vesk_characters.dir/player_ground_follow.cpp.o.d"
  "CMakeFiles/vesk_characters.dir/player_script.cpp.o"
  "CMakeFiles/vesk_characters.dir/player_script.cpp.o.d"
  "libvesk_characters.a"
  "libvesk_characters.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_characters.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
