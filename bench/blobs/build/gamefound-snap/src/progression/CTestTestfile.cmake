# CMake generated Testfile for 
# Source directory: /tmp/gf-src/src/progression
# Build directory: /work/main/bench/blobs/build/gamefound-snap/src/progression
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
