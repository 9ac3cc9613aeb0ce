# Empty dependencies file for storage_tests.
# This may be replaced when dependencies are built.
