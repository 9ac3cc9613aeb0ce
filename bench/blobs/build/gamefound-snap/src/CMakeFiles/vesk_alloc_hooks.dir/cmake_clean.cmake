file(REMOVE_RECURSE
  "CMakeFiles/vesk_alloc_hooks.dir/platform/alloc_hooks/alloc_hooks.cc.o"
  "CMakeFiles/vesk_alloc_hooks.dir/platform/alloc_hooks/alloc_hooks.cc.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_alloc_hooks.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
