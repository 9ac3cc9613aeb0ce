file(REMOVE_RECURSE
  "libvesk_progression.a"
)
