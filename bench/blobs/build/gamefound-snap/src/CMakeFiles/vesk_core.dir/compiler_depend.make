# Empty compiler generated dependencies file for vesk_core.
# This may be replaced when dependencies are built.
