# CMake generated Testfile for 
# Source directory: /tmp/gf-src/bench/render
# Build directory: /work/main/bench/blobs/build/gamefound-snap/bench/render
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
