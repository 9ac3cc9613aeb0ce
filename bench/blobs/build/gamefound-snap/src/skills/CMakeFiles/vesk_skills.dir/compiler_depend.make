# Empty compiler generated dependencies file for vesk_skills.
# This may be replaced when dependencies are built.
