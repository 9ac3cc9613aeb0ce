file(REMOVE_RECURSE
  "CMakeFiles/vesk_character_stats.dir/character_stats.cpp.o"
  "CMakeFiles/vesk_character_stats.dir/character_stats.cpp.o.d"
  "CMakeFiles/vesk_character_stats.dir/damage_zone.cpp.o"
  "CMakeFiles/vesk_character_stats.dir/damage_zone.cpp.o.d"
  "CMakeFiles/vesk_character_stats.dir/hit_applier.cpp.o"
  "CMakeFiles/vesk_character_stats.dir/hit_applier.cpp.o.d"
  "CMakeFiles/vesk_character_stats.dir/hp_component.cpp.o"
  "CMakeFiles/vesk_character_stats.dir/hp_component.cpp.o.d"
  "CMakeFiles/vesk_character_stats.dir/stat_modifier.cpp.o"
  "CMakeFiles/vesk_character_stats.dir/stat_modifier.cpp.o.d"
  "libvesk_character_stats.a"
  "libvesk_character_stats.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_character_stats.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
