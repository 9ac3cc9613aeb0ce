file(REMOVE_RECURSE
  "libvesk_character_stats.a"
)
