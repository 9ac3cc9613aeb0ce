# Empty dependencies file for vesk_alloc_hooks.
# This may be replaced when dependencies are built.
