file(REMOVE_RECURSE
  "libvesk_content.a"
)
