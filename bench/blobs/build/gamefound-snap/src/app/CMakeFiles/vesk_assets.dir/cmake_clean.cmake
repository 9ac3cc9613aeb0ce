file(REMOVE_RECURSE
  "CMakeFiles/vesk_assets"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/vesk_assets.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
