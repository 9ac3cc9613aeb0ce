# Empty compiler generated dependencies file for render_tests.
# This may be replaced when dependencies are built.
