# Empty compiler generated dependencies file for vesk_app.
# This may be replaced when dependencies are built.
