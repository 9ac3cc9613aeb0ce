file(REMOVE_RECURSE
  "libvesk_host_sdl.a"
)
