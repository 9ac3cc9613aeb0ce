file(REMOVE_RECURSE
  "CMakeFiles/vesk_host_sdl.dir/sdl_host.cpp.o"
  "CMakeFiles/vesk_host_sdl.dir/sdl_host.cpp.o.d"
  "libvesk_host_sdl.a"
  "libvesk_host_sdl.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_host_sdl.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
