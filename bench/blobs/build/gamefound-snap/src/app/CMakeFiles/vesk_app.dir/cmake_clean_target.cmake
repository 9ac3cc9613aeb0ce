file(REMOVE_RECURSE
  "libvesk_app.a"
)
