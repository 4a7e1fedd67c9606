# Build data: the application version, the build number taken from the source revision, and the
# "RuntimeData" asset that the game reads at run time (config key, build number, custom pairs).
set(TW_CONFIG_KEY "production" CACHE STRING "Configuration key written into the build data")

execute_process(COMMAND git rev-list --count HEAD
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE TW_BUILD_NUMBER OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git rev-parse --short HEAD
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE TW_SOURCE_REVISION OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT TW_BUILD_NUMBER)
  set(TW_BUILD_NUMBER 0)
endif()
if(NOT TW_SOURCE_REVISION)
  set(TW_SOURCE_REVISION unknown)
endif()

set(TW_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_info.hpp.in ${TW_GENERATED_DIR}/tw/build_info.hpp @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/RuntimeData.json.in ${TW_GENERATED_DIR}/RuntimeData.json @ONLY)

add_library(tw_build_data INTERFACE)
target_include_directories(tw_build_data INTERFACE ${TW_GENERATED_DIR})
