file(REMOVE_RECURSE
  "libvesk_blobs.a"
)
