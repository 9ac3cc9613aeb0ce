file(REMOVE_RECURSE
  "../../src/app/assets/Android/animationtexture"
  "CMakeFiles/vesk_anim_data"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/vesk_anim_data.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
