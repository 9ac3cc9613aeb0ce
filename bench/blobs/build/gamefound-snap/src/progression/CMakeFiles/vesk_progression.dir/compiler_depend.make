# Empty compiler generated dependencies file for vesk_progression.
# This may be replaced when dependencies are built.
