# Empty custom commands generated dependencies file for vesk_assets.
# This may be replaced when dependencies are built.
