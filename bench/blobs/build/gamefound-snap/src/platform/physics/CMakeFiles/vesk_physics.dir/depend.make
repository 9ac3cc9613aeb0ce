# Empty dependencies file for vesk_physics.
# This may be replaced when dependencies are built.
