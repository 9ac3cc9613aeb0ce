file(REMOVE_RECURSE
  "libvesk_core.a"
)
