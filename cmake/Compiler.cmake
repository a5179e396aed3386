set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
# Every program lies beside Data/.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# A given seed gives the same game everywhere: integers wrap, and float operations are never fused.
add_compile_options(-Wall -Wextra -fwrapv -ffp-contract=off)
if(GLOAMVALE_WERROR)
  add_compile_options(-Werror)
endif()
if(GLOAMVALE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
# Every library is instrumented for the fuzzer; only the fuzz targets link its main.
if(GLOAMVALE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # The setting lets it cache files that use a precompiled header.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                                  ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

set(STANDARD_HEADERS <algorithm> <atomic> <cmath> <cstdint> <functional> <map> <memory> <mutex> <optional> <string>
                     <unordered_map> <utility> <variant> <vector>)

# Sets `result` to every source file in and below the given folders.
function(glob_sources result)
  list(TRANSFORM ARGN APPEND /*.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(add_source_library name folder)
  glob_sources(sources ${folder})
  add_library(${name} STATIC ${sources})
  target_precompile_headers(${name} PRIVATE ${STANDARD_HEADERS})
endfunction()

# Gives the library that is built from src/<folder> an include path that holds that folder alone, as
# build/<preset>/layers/<folder>/src/<folder>, beside the files generated for it. It hands the path on to what links it.
function(add_layer_includes name folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root}/src ${root}/generated)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/src/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root}/src ${root}/generated)
endfunction()
