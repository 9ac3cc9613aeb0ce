# Empty dependencies file for vesk_anim_baker.
# This may be replaced when dependencies are built.
