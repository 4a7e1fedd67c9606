# Warning and sanitizer flags for our own targets, and the helper that builds one layer library
# from every source file in its folder.

set(TW_WARNINGS -Wall -Wextra -Werror -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
# GCC 12 at -O3 reports impossible overlaps inside std::string concatenation (its bug 105329);
# the warning is wrong there and nowhere else useful to us.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TW_WARNINGS -Wno-restrict)
endif()
# A class of a source file may keep a member of a type from that file's anonymous namespace; in a
# unity batch the file is included rather than compiled, and GCC then warns as if it were a header.
if(TW_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TW_WARNINGS -Wno-subobject-linkage)
endif()

if(TW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Clang 14 fails to assemble the function-pointer check's data beside libFuzzer's coverage
  # tables ("cannot represent a difference across sections"); the fuzz build goes without it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

function(tw_apply_warnings target)
  target_compile_options(${target} PRIVATE ${TW_WARNINGS})
endfunction()

# tw_add_layer(name folder DEPS deps... [PRIVATE_DEPS deps...] [EXCLUDE files...])
# DEPS reach every layer above; PRIVATE_DEPS (such as SDL, which only the engine's and the
# platform's sources may include) are linked but their headers stay out of the layers above.
function(tw_add_layer name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${excluded}$")
  endforeach()
  if(NOT sources)
    # A layer with headers only so far; it has nothing to link privately.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  # The layer's objects live in ${name}_archive; programs and tests link `${name}`, which takes
  # every object of the archive, so that the type registrations of classes that nothing else
  # references are part of the program too.
  add_library(${name}_archive STATIC ${sources})
  target_include_directories(${name}_archive PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name}_archive PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  tw_apply_warnings(${name}_archive)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
endfunction()
