# CMake generated Testfile for 
# Source directory: /tmp/gf-src/tools
# Build directory: /work/main/bench/blobs/build/gamefound-snap/tools
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("anim_baker")
