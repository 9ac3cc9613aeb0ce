# CMake generated Testfile for 
# Source directory: /tmp/gf-src
# Build directory: /work/main/bench/blobs/build/gamefound-snap
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("src")
subdirs("tools")
subdirs("tests")
subdirs("bench")
