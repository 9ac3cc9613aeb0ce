# Empty dependencies file for vesk_ui.
# This may be replaced when dependencies are built.
