# Empty dependencies file for characters_tests.
# This may be replaced when dependencies are built.
