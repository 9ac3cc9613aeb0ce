# Empty compiler generated dependencies file for vesk_ui_debug.
# This may be replaced when dependencies are built.
