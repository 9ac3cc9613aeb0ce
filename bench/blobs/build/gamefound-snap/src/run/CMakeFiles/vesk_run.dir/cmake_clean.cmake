file(REMOVE_RECURSE
  "CMakeFiles/vesk_run.dir/entity_factory.cpp.o"
  "CMakeFiles/vesk_run.dir/entity_factory.cpp.o.d"
  "CMakeFiles/vesk_run.dir/entity_factory_manager.cpp.o"
  "CMakeFiles/vesk_run.dir/entity_factory_manager.cpp.o.d"
  "CMakeFiles/vesk_run.dir/event_handler.cpp.o"
  "CMakeFiles/vesk_run.dir/event_handler.cpp.o.d"
  "CMakeFiles/vesk_run.dir/floating_text_script.cpp.o"
  "CMakeFiles/vesk_run.dir/floating_text_script.cpp.o.d"
  "CMakeFiles/vesk_run.dir/hit_ui_manager.cpp.o"
  "CMakeFiles/vesk_run.dir/hit_ui_manager.cpp.o.d"
  "CMakeFiles/vesk_run.dir/name_table.cpp.o"
  "CMakeFiles/vesk_run.dir/name_table.cpp.o.d"
  "CMakeFiles/vesk_run.dir/null_entity_factory.cpp.o"
  "CMakeFiles/vesk_run.dir/null_entity_factory.cpp.o.d"
  "CMakeFiles/vesk_run.dir/template_pool_system.cpp.o"
  "CMakeFiles/vesk_run.dir/template_pool_system.cpp.o.d"
  "CMakeFiles/vesk_run.dir/visible_region_calculator.cpp.o"
  "CMakeFiles/vesk_run.dir/visible_region_calculator.cpp.o.d"
  "CMakeFiles/vesk_run.dir/world.cpp.o"
  "CMakeFiles/vesk_run.dir/world.cpp.o.d"
  "libvesk_run.a"
  "libvesk_run.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vesk_run.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
