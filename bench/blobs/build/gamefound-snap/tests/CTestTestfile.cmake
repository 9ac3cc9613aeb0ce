# CMake generated Testfile for 
# Source directory: /tmp/gf-src/tests
# Build directory: /work/main/bench/blobs/build/gamefound-snap/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("app")
subdirs("blobs")
subdirs("characters")
subdirs("characters_stats")
subdirs("content")
subdirs("core")
subdirs("physics")
subdirs("platform")
subdirs("progression")
subdirs("render")
subdirs("run")
subdirs("skills")
subdirs("storage")
subdirs("ui")
subdirs("waves")
