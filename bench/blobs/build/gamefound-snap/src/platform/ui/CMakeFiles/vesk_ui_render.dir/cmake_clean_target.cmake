file(REMOVE_RECURSE
  "libvesk_ui_render.a"
)
