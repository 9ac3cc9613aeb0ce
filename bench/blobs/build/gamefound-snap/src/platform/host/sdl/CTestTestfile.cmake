# CMake generated Testfile for 
# Source directory: /tmp/gf-src/src/platform/host/sdl
# Build directory: /work/main/bench/blobs/build/gamefound-snap/src/platform/host/sdl
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
