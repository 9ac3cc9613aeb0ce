file(REMOVE_RECURSE
  "CMakeFiles/physics_bench.dir/physics_bench.cpp.o"
  "CMakeFiles/physics_bench.dir/physics_bench.cpp.o.d"
  "physics_bench"
  "physics_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/physics_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
