# CMake generated Testfile for 
# Source directory: /tmp/gf-src/bench/core
# Build directory: /work/main/bench/blobs/build/gamefound-snap/bench/core
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
