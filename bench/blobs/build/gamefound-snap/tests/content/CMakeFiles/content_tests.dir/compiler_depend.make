# Empty compiler generated dependencies file for content_tests.
# This may be replaced when dependencies are built.
