# CMake generated Testfile for 
# Source directory: /tmp/gf-src/src
# Build directory: /work/main/bench/blobs/build/gamefound-snap/src
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("platform/storage")
subdirs("platform/content")
subdirs("platform/physics")
subdirs("platform/render")
subdirs("platform/ui")
subdirs("platform/host/sdl")
subdirs("run")
subdirs("blobs")
subdirs("characters")
subdirs("skills")
subdirs("waves")
subdirs("progression")
subdirs("services")
subdirs("app")
