file(REMOVE_RECURSE
  "libvesk_skills.a"
)
