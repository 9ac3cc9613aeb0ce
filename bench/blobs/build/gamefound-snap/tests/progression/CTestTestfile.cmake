# CMake generated Testfile for 
# Source directory: /tmp/gf-src/tests/progression
# Build directory: /work/main/bench/blobs/build/gamefound-snap/tests/progression
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/bench/blobs/build/gamefound-snap/tests/progression/progression_tests[1]_include.cmake")
