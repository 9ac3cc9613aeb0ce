
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/tests/physics/allocation_test.cpp" "tests/physics/CMakeFiles/physics_tests.dir/allocation_test.cpp.o" "gcc" "tests/physics/CMakeFiles/physics_tests.dir/allocation_test.cpp.o.d"
  "/tmp/gf-src/tests/physics/contacts_test.cpp" "tests/physics/CMakeFiles/physics_tests.dir/contacts_test.cpp.o" "gcc" "tests/physics/CMakeFiles/physics_tests.dir/contacts_test.cpp.o.d"
  "/tmp/gf-src/tests/physics/dynamics_test.cpp" "tests/physics/CMakeFiles/physics_tests.dir/dynamics_test.cpp.o" "gcc" "tests/physics/CMakeFiles/physics_tests.dir/dynamics_test.cpp.o.d"
  "/work/main/bench/blobs/build/gamefound-snap/tests/physics/physics_tests_env.cpp" "tests/physics/CMakeFiles/physics_tests.dir/physics_tests_env.cpp.o" "gcc" "tests/physics/CMakeFiles/physics_tests.dir/physics_tests_env.cpp.o.d"
  "/tmp/gf-src/tests/physics/queries_test.cpp" "tests/physics/CMakeFiles/physics_tests.dir/queries_test.cpp.o" "gcc" "tests/physics/CMakeFiles/physics_tests.dir/queries_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/platform/physics/CMakeFiles/vesk_physics.dir/DependInfo.cmake"
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
