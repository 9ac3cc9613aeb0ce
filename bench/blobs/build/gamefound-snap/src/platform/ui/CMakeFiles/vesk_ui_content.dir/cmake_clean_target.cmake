file(REMOVE_RECURSE
  "libvesk_ui_content.a"
)
