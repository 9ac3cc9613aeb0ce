# CMake generated Testfile for 
# Source directory: /tmp/gf-src/src/services
# Build directory: /work/main/bench/blobs/build/gamefound-snap/src/services
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
