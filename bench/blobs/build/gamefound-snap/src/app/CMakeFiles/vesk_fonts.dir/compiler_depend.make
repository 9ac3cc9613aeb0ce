# Empty custom commands generated dependencies file for vesk_fonts.
# This may be replaced when dependencies are built.
