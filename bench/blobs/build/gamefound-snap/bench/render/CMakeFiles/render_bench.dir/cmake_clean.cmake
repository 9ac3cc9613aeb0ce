file(REMOVE_RECURSE
  "CMakeFiles/render_bench.dir/crowd_bench.cpp.o"
  "CMakeFiles/render_bench.dir/crowd_bench.cpp.o.d"
  "render_bench"
  "render_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/render_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
