# Empty compiler generated dependencies file for physics_tests.
# This may be replaced when dependencies are built.
