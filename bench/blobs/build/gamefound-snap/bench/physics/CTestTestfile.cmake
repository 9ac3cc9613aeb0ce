# CMake generated Testfile for 
# Source directory: /tmp/gf-src/bench/physics
# Build directory: /work/main/bench/blobs/build/gamefound-snap/bench/physics
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
