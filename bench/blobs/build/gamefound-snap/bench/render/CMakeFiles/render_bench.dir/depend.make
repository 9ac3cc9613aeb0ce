# Empty dependencies file for render_bench.
# This may be replaced when dependencies are built.
