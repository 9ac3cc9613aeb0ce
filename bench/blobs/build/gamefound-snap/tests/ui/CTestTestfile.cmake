# CMake generated Testfile for 
# Source directory: /tmp/gf-src/tests/ui
# Build directory: /work/main/bench/blobs/build/gamefound-snap/tests/ui
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/bench/blobs/build/gamefound-snap/tests/ui/ui_tests[1]_include.cmake")
include("/work/main/bench/blobs/build/gamefound-snap/tests/ui/ui_render_tests[1]_include.cmake")
include("/work/main/bench/blobs/build/gamefound-snap/tests/ui/ui_gl_tests[1]_include.cmake")
