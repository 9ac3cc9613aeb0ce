
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/tmp/gf-src/src/platform/anim/animation_clip.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/animation_clip.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/animation_clip.cpp.o.d"
  "/tmp/gf-src/src/platform/anim/animation_instancing.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/animation_instancing.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/animation_instancing.cpp.o.d"
  "/tmp/gf-src/src/platform/anim/animator.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/animator.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/animator.cpp.o.d"
  "/tmp/gf-src/src/platform/anim/baked_animation.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/baked_animation.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/baked_animation.cpp.o.d"
  "/tmp/gf-src/src/platform/anim/creature.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/creature.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/__/anim/creature.cpp.o.d"
  "/tmp/gf-src/src/platform/fx/particle_scaler.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/__/fx/particle_scaler.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/__/fx/particle_scaler.cpp.o.d"
  "/tmp/gf-src/src/platform/fx/particle_system.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/__/fx/particle_system.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/__/fx/particle_system.cpp.o.d"
  "/tmp/gf-src/src/platform/render/camera.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/camera.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/camera.cpp.o.d"
  "/tmp/gf-src/src/platform/render/egl_context.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/egl_context.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/egl_context.cpp.o.d"
  "/tmp/gf-src/src/platform/render/gl_backend.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/gl_backend.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/gl_backend.cpp.o.d"
  "/tmp/gf-src/src/platform/render/gpu_slot.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/gpu_slot.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/gpu_slot.cpp.o.d"
  "/tmp/gf-src/src/platform/render/image_io.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/image_io.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/image_io.cpp.o.d"
  "/tmp/gf-src/src/platform/render/light.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/light.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/light.cpp.o.d"
  "/tmp/gf-src/src/platform/render/material.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/material.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/material.cpp.o.d"
  "/tmp/gf-src/src/platform/render/mesh.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/mesh.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/mesh.cpp.o.d"
  "/tmp/gf-src/src/platform/render/mesh_generators.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/mesh_generators.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/mesh_generators.cpp.o.d"
  "/tmp/gf-src/src/platform/render/mesh_renderer.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/mesh_renderer.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/mesh_renderer.cpp.o.d"
  "/tmp/gf-src/src/platform/render/property_set.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/property_set.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/property_set.cpp.o.d"
  "/tmp/gf-src/src/platform/render/recording_backend.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/recording_backend.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/recording_backend.cpp.o.d"
  "/tmp/gf-src/src/platform/render/render_pipeline.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/render_pipeline.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/render_pipeline.cpp.o.d"
  "/tmp/gf-src/src/platform/render/render_system.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/render_system.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/render_system.cpp.o.d"
  "/tmp/gf-src/src/platform/render/render_test_scene.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/render_test_scene.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/render_test_scene.cpp.o.d"
  "/tmp/gf-src/src/platform/render/render_world.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/render_world.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/render_world.cpp.o.d"
  "/tmp/gf-src/src/platform/render/shader.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/shader.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/shader.cpp.o.d"
  "/tmp/gf-src/src/platform/render/shader_property.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/shader_property.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/shader_property.cpp.o.d"
  "/tmp/gf-src/src/platform/render/texture.cpp" "src/platform/render/CMakeFiles/vesk_render.dir/texture.cpp.o" "gcc" "src/platform/render/CMakeFiles/vesk_render.dir/texture.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/bench/blobs/build/gamefound-snap/src/CMakeFiles/vesk_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
