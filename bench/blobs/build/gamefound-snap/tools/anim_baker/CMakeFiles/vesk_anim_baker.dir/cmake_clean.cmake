file(REMOVE_RECURSE
  "CMakeFiles/vesk_anim_baker.dir/main.cpp.o"
  "CMakeFiles/vesk_anim_baker.dir/main.cpp.o.d"
  "vesk_anim_baker"
  "vesk_anim_baker.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_anim_baker.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
