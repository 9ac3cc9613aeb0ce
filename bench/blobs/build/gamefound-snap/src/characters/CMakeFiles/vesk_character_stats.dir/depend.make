# Empty dependencies file for vesk_character_stats.
# This may be replaced when dependencies are built.
