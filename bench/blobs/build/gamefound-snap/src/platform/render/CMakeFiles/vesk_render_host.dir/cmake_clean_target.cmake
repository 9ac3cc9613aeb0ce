file(REMOVE_RECURSE
  "libvesk_render_host.a"
)
