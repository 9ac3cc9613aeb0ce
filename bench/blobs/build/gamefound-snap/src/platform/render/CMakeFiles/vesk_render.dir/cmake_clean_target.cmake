file(REMOVE_RECURSE
  "libvesk_render.a"
)
