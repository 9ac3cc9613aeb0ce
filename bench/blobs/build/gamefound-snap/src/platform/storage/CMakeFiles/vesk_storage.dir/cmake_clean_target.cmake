file(REMOVE_RECURSE
  "libvesk_storage.a"
)
