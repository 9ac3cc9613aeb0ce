# CMake generated Testfile for 
# Source directory: /tmp/gf-src/tests/render
# Build directory: /work/main/bench/blobs/build/gamefound-snap/tests/render
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/bench/blobs/build/gamefound-snap/tests/render/render_tests[1]_include.cmake")
include("/work/main/bench/blobs/build/gamefound-snap/tests/render/render_gl_tests[1]_include.cmake")
