# Empty custom commands generated dependencies file for vesk_anim_data.
# This may be replaced when dependencies are built.
