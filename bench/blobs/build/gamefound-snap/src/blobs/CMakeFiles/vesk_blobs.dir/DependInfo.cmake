
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/blobs/blob_container.cpp" "src/blobs/CMakeFiles/vesk_blobs.dir/blob_container.cpp.o" "gcc" "src/blobs/CMakeFiles/vesk_blobs.dir/blob_container.cpp.o.d"
  "/tmp/gf-src/src/blobs/bounding_box.cpp" "src/blobs/CMakeFiles/vesk_blobs.dir/bounding_box.cpp.o" "gcc" "src/blobs/CMakeFiles/vesk_blobs.dir/bounding_box.cpp.o.d"
  "/tmp/gf-src/src/blobs/grid2d.cpp" "src/blobs/CMakeFiles/vesk_blobs.dir/grid2d.cpp.o" "gcc" "src/blobs/CMakeFiles/vesk_blobs.dir/grid2d.cpp.o.d"
  "/tmp/gf-src/src/blobs/query_manager.cpp" "src/blobs/CMakeFiles/vesk_blobs.dir/query_manager.cpp.o" "gcc" "src/blobs/CMakeFiles/vesk_blobs.dir/query_manager.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_core.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/physics/CMakeFiles/vesk_physics.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
