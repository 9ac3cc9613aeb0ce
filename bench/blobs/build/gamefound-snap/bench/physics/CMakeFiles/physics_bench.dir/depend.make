# Empty dependencies file for physics_bench.
# This may be replaced when dependencies are built.
