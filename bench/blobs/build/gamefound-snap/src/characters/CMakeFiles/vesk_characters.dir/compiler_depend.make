# Empty compiler generated dependencies file for vesk_characters.
# This may be replaced when dependencies are built.
