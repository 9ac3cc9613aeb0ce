# Empty compiler generated dependencies file for vesk_blobs.
# This may be replaced when dependencies are built.
