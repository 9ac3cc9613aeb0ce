# Empty dependencies file for vesk_waves.
# This may be replaced when dependencies are built.
