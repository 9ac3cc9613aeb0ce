# CMake generated Testfile for 
# Source directory: /tmp/gf-src/tools/anim_baker
# Build directory: /work/main/bench/blobs/build/gamefound-snap/tools/anim_baker
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
