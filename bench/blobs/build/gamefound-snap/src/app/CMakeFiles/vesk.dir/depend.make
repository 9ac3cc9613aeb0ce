# Empty dependencies file for vesk.
# This may be replaced when dependencies are built.
