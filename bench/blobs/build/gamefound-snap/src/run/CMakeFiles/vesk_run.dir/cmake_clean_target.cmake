file(REMOVE_RECURSE
  "libvesk_run.a"
)
