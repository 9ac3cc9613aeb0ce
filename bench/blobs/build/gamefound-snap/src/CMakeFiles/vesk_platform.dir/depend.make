# Empty dependencies file for vesk_platform.
# This may be replaced when dependencies are built.
