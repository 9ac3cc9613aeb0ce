# vesk_target_defaults(<target>): warnings, sanitizers and include roots shared by every target of ours.
add_library(vesk_options INTERFACE)
target_compile_options(vesk_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                              -Wno-missing-field-initializers)
if(VESK_WERROR)
  target_compile_options(vesk_options INTERFACE -Werror)
endif()
if(VESK_SANITIZE)
  target_compile_options(vesk_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                -fno-omit-frame-pointer)
  target_link_options(vesk_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_definitions(vesk_options INTERFACE VESK_SANITIZED=1)
endif()
target_include_directories(vesk_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

function(vesk_target_defaults tgt)
  target_link_libraries(${tgt} PRIVATE vesk_options)
endfunction()

# vesk_module(<name> <dir> [DEPS ...]): a static library of every .cpp below <dir> (recursively).
function(vesk_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex ${M_EXCLUDE})
    list(FILTER _src EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT _src)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vesk_options ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_link_libraries(${name} PUBLIC vesk_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# vesk_test(<name> <dir> LIBS ... [LABELS ...]): one test executable of every .cpp in <dir>.
function(vesk_test name dir)
  cmake_parse_arguments(T "" "" "LIBS;LABELS;ENV" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()  # a folder whose tests are not written yet
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE vesk_options ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "SDL_VIDEODRIVER=offscreen;VESK_SOURCE_DIR=${PROJECT_SOURCE_DIR};${T_ENV}")
endfunction()
