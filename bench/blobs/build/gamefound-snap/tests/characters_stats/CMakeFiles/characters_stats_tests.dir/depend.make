# Empty dependencies file for characters_stats_tests.
# This may be replaced when dependencies are built.
