file(REMOVE_RECURSE
  "libvesk_ui_debug.a"
)
