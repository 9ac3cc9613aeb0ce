# Empty dependencies file for vesk_content.
# This may be replaced when dependencies are built.
