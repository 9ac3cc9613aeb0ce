# Empty compiler generated dependencies file for render_gl_tests.
# This may be replaced when dependencies are built.
