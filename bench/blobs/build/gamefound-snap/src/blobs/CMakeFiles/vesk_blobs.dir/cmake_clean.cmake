file(REMOVE_RECURSE
  "CMakeFiles/vesk_blobs.dir/blob_container.cpp.o"
  "CMakeFiles/vesk_blobs.dir/blob_container.cpp.o.d"
  "CMakeFiles/vesk_blobs.dir/bounding_box.cpp.o"
  "CMakeFiles/vesk_blobs.dir/bounding_box.cpp.o.d"
  "CMakeFiles/vesk_blobs.dir/grid2d.cpp.o"
  "CMakeFiles/vesk_blobs.dir/grid2d.cpp.o.d"
  "CMakeFiles/vesk_blobs.dir/query_manager.cpp.o"
  "CMakeFiles/vesk_blobs.dir/query_manager.cpp.o.d"
  "libvesk_blobs.a"
  "libvesk_blobs.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_blobs.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
