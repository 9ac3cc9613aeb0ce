# Empty dependencies file for ui_render_tests.
# This may be replaced when dependencies are built.
