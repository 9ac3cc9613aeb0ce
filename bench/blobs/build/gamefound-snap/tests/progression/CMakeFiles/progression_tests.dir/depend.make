# Empty dependencies file for progression_tests.
# This may be replaced when dependencies are built.
