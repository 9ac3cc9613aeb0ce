file(REMOVE_RECURSE
  "libvesk_services.a"
)
