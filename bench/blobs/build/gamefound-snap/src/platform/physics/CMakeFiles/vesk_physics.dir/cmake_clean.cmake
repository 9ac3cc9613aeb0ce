file(REMOVE_RECURSE
  "CMakeFiles/vesk_physics.dir/bullet_setup.cpp.o"
  "CMakeFiles/vesk_physics.dir/bullet_setup.cpp.o.d"
  "CMakeFiles/vesk_physics.dir/collider.cpp.o"
  "CMakeFiles/vesk_physics.dir/collider.cpp.o.d"
  "CMakeFiles/vesk_physics.dir/contact_tracker.cpp.o"
  "CMakeFiles/vesk_physics.dir/contact_tracker.cpp.o.d"
  "CMakeFiles/vesk_physics.dir/physics_world.cpp.o"
  "CMakeFiles/vesk_physics.dir/physics_world.cpp.o.d"
  "CMakeFiles/vesk_physics.dir/rigidbody.cpp.o"
  "CMakeFiles/vesk_physics.dir/rigidbody.cpp.o.d"
  "CMakeFiles/vesk_physics.dir/shape_colliders.cpp.o"
  "CMakeFiles/vesk_physics.dir/shape_colliders.cpp.o.d"
  "CMakeFiles/vesk_physics.dir/world_impl.cpp.o"
  "CMakeFiles/vesk_physics.dir/world_impl.cpp.o.d"
  "libvesk_physics.a"
  "libvesk_physics.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_physics.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
