# CMake generated Testfile for 
# Source directory: /tmp/gf-src/bench
# Build directory: /work/main/bench/blobs/build/gamefound-snap/bench
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("core")
subdirs("physics")
subdirs("render")
