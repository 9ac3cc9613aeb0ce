# CMake generated Testfile for 
# Source directory: /tmp/gf-src/src/platform/content
# Build directory: /work/main/bench/blobs/build/gamefound-snap/src/platform/content
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
