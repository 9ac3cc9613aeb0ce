# Empty compiler generated dependencies file for vesk_services.
# This may be replaced when dependencies are built.
