# Empty dependencies file for vesk_ui_render.
# This may be replaced when dependencies are built.
