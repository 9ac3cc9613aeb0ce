# Empty dependencies file for vesk_run.
# This may be replaced when dependencies are built.
