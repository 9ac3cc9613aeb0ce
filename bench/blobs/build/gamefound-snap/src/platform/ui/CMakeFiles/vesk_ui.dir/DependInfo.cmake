
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/platform/ui/fill_geometry.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/fill_geometry.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/fill_geometry.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/floating_stick.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/floating_stick.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/floating_stick.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/font_library.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/font_library.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/font_library.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/glyph_atlas.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/glyph_atlas.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/glyph_atlas.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/move_input.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/move_input.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/move_input.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/rich_text.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/rich_text.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/rich_text.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/text_layout.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/text_layout.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/text_layout.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/text_mesh.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/text_mesh.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/text_mesh.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/tween.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/tween.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/tween.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_canvas.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_canvas.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_canvas.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_color.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_color.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_color.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_draw_list.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_draw_list.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_draw_list.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_event_system.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_event_system.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_event_system.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_graphic.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_graphic.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_graphic.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_group.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_group.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_group.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_image.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_image.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_image.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_rect.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_rect.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_rect.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_selectable.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_selectable.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_selectable.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_slider.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_slider.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_slider.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_sprites.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_sprites.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_sprites.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_system.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_system.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_system.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_text.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_text.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_text.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_texture.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_texture.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_texture.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/ui_toggle.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_toggle.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/ui_toggle.cpp.o.d"
  "/tmp/gf-src/src/platform/ui/world_text.cpp" "src/platform/ui/CMakeFiles/vesk_ui.dir/world_text.cpp.o" "gcc" "src/platform/ui/CMakeFiles/vesk_ui.dir/world_text.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
