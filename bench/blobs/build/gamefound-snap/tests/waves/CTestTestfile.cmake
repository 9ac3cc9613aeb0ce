# CMake generated Testfile for 
# Source directory: /tmp/gf-src/tests/waves
# Build directory: /work/main/bench/blobs/build/gamefound-snap/tests/waves
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/bench/blobs/build/gamefound-snap/tests/waves/waves_tests[1]_include.cmake")
