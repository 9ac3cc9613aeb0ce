
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/platform/physics/bullet_setup.cpp" "src/platform/physics/CMakeFiles/vesk_physics.dir/bullet_setup.cpp.o" "gcc" "src/platform/physics/CMakeFiles/vesk_physics.dir/bullet_setup.cpp.o.d"
  "/tmp/gf-src/src/platform/physics/collider.cpp" "src/platform/physics/CMakeFiles/vesk_physics.dir/collider.cpp.o" "gcc" "src/platform/physics/CMakeFiles/vesk_physics.dir/collider.cpp.o.d"
  "/tmp/gf-src/src/platform/physics/contact_tracker.cpp" "src/platform/physics/CMakeFiles/vesk_physics.dir/contact_tracker.cpp.o" "gcc" "src/platform/physics/CMakeFiles/vesk_physics.dir/contact_tracker.cpp.o.d"
  "/tmp/gf-src/src/platform/physics/physics_world.cpp" "src/platform/physics/CMakeFiles/vesk_physics.dir/physics_world.cpp.o" "gcc" "src/platform/physics/CMakeFiles/vesk_physics.dir/physics_world.cpp.o.d"
  "/tmp/gf-src/src/platform/physics/rigidbody.cpp" "src/platform/physics/CMakeFiles/vesk_physics.dir/rigidbody.cpp.o" "gcc" "src/platform/physics/CMakeFiles/vesk_physics.dir/rigidbody.cpp.o.d"
  "/tmp/gf-src/src/platform/physics/shape_colliders.cpp" "src/platform/physics/CMakeFiles/vesk_physics.dir/shape_colliders.cpp.o" "gcc" "src/platform/physics/CMakeFiles/vesk_physics.dir/shape_colliders.cpp.o.d"
  "/tmp/gf-src/src/platform/physics/world_impl.cpp" "src/platform/physics/CMakeFiles/vesk_physics.dir/world_impl.cpp.o" "gcc" "src/platform/physics/CMakeFiles/vesk_physics.dir/world_impl.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
