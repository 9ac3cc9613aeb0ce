file(REMOVE_RECURSE
  "libvesk_ui.a"
)
