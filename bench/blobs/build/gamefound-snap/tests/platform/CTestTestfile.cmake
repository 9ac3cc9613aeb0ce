# CMake generated Testfile for 
# Source directory: /tmp/gf-src/tests/platform
# Build directory: /work/main/bench/blobs/build/gamefound-snap/tests/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/bench/blobs/build/gamefound-snap/tests/platform/platform_tests[1]_include.cmake")
