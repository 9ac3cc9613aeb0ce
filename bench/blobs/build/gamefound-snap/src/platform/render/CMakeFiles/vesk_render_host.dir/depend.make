# Empty dependencies file for vesk_render_host.
# This may be replaced when dependencies are built.
