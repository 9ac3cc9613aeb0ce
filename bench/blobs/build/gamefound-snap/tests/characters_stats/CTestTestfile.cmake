# CMake generated Testfile for 
# Source directory: /tmp/gf-src/tests/characters_stats
# Build directory: /work/main/bench/blobs/build/gamefound-snap/tests/characters_stats
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/bench/blobs/build/gamefound-snap/tests/characters_stats/characters_stats_tests[1]_include.cmake")
