# vesk_options: warnings, sanitizers and include roots shared by every target of ours.
add_library(vesk_options INTERFACE)
target_compile_options(vesk_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                              -Wno-missing-field-initializers)
if(VESK_WERROR)
  target_compile_options(vesk_options INTERFACE -Werror)
endif()
# GCC 12 at -O2 and above warns falsely with -Wrestrict inside libstdc++'s char_traits when a short
# literal is joined to a std::string ("s" + str): the optimiser sees an impossible overlap in the
# inlined copy (fixed in GCC 13). Only that compiler's optimised builds lose the warning; the dev
# and sanitizer builds (-O1) keep it as an error, so a real overlap is still caught there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vesk_options INTERFACE $<$<CONFIG:Release,MinSizeRel>:-Wno-restrict>)
endif()
if(VESK_SANITIZE)
  target_compile_options(vesk_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                -fno-omit-frame-pointer)
  target_link_options(vesk_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_definitions(vesk_options INTERFACE VESK_SANITIZED=1)
endif()
if(VESK_FUZZ)
  target_compile_options(vesk_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_include_directories(vesk_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# vesk_module(<name> <dir> [DEPS ...]): a static library of every .cpp below <dir> (recursively).
function(vesk_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex ${M_EXCLUDE})
    list(FILTER _src EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${_src})
  target_link_libraries(${name} PUBLIC vesk_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# vesk_test(<name> <dir> LIBS ... [LABELS ...]): one test executable of every .cpp in <dir>.
function(vesk_test name dir)
  cmake_parse_arguments(T "" "" "LIBS;LABELS;ENV" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE vesk_options ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  # Test-time variables are set by the program itself (a ctest ENVIRONMENT list does not survive
  # test discovery); variables already set outside win.
  set(_envsrc ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cpp)
  set(_code "#include <cstdlib>\nnamespace {\nconst int kTestEnv = [] {\n")
  foreach(kv "VESK_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "SDL_VIDEODRIVER=offscreen" ${T_ENV})
    string(FIND "${kv}" "=" _eq)
    string(SUBSTRING "${kv}" 0 ${_eq} _k)
    math(EXPR _vpos "${_eq} + 1")
    string(SUBSTRING "${kv}" ${_vpos} -1 _v)
    string(APPEND _code "    setenv(\"${_k}\", \"${_v}\", 0);\n")
  endforeach()
  string(APPEND _code "    return 0;\n}();\n}  // namespace\n")
  file(GENERATE OUTPUT ${_envsrc} CONTENT "${_code}")
  target_sources(${name} PRIVATE ${_envsrc})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${T_LABELS}")
endfunction()
