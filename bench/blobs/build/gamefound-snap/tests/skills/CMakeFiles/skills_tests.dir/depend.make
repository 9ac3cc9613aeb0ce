# Empty dependencies file for skills_tests.
# This may be replaced when dependencies are built.
