# Empty compiler generated dependencies file for vesk_host_sdl.
# This may be replaced when dependencies are built.
