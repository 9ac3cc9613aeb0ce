file(REMOVE_RECURSE
  "libvesk_platform.a"
)
