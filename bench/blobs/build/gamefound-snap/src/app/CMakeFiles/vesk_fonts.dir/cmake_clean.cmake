file(REMOVE_RECURSE
  "CMakeFiles/vesk_fonts"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/vesk_fonts.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
