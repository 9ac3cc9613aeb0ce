# Empty dependencies file for vesk_ui_content.
# This may be replaced when dependencies are built.
