file(REMOVE_RECURSE
  "libvesk_physics.a"
)
