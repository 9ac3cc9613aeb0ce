file(REMOVE_RECURSE
  "libvesk_waves.a"
)
