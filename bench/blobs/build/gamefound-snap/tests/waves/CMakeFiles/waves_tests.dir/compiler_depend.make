# Empty compiler generated dependencies file for waves_tests.
# This may be replaced when dependencies are built.
