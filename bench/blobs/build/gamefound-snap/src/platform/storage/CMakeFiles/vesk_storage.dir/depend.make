# Empty dependencies file for vesk_storage.
# This may be replaced when dependencies are built.
