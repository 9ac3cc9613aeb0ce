file(REMOVE_RECURSE
  "libvesk_characters.a"
)
