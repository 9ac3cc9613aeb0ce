
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/platform/storage/atomic_file.cpp" "src/platform/storage/CMakeFiles/vesk_storage.dir/atomic_file.cpp.o" "gcc" "src/platform/storage/CMakeFiles/vesk_storage.dir/atomic_file.cpp.o.d"
  "/tmp/gf-src/src/platform/storage/data_dir.cpp" "src/platform/storage/CMakeFiles/vesk_storage.dir/data_dir.cpp.o" "gcc" "src/platform/storage/CMakeFiles/vesk_storage.dir/data_dir.cpp.o.d"
  "/tmp/gf-src/src/platform/storage/preference_store.cpp" "src/platform/storage/CMakeFiles/vesk_storage.dir/preference_store.cpp.o" "gcc" "src/platform/storage/CMakeFiles/vesk_storage.dir/preference_store.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
