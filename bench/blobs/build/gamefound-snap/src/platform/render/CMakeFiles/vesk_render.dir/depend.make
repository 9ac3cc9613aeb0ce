# Empty dependencies file for vesk_render.
# This may be replaced when dependencies are built.
