# Empty dependencies file for ui_gl_tests.
# This may be replaced when dependencies are built.
