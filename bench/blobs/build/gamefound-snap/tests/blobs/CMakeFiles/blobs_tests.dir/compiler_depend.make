# Empty compiler generated dependencies file for blobs_tests.
# This may be replaced when dependencies are built.
