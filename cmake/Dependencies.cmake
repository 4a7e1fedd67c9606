# Finds every library the game uses; all come from Debian packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmpxx gmp)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)
pkg_check_modules(SIMDJSON REQUIRED IMPORTED_TARGET simdjson)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)

# fmt and spdlog are compiled into the game instead of loaded from their shared libraries at
# launch: fmt's compiled part in src/engine/fmt_implementation.cpp, spdlog from its headers in
# the one file that logs through it (src/engine/log.cpp). Their headers only, none of the
# packages' link flags.
get_target_property(TW_FMT_INCLUDE_DIRS fmt::fmt INTERFACE_INCLUDE_DIRECTORIES)
add_library(tw::fmt INTERFACE IMPORTED)
set_property(TARGET tw::fmt PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${TW_FMT_INCLUDE_DIRS}")
get_target_property(TW_SPDLOG_INCLUDE_DIRS spdlog::spdlog_header_only INTERFACE_INCLUDE_DIRECTORIES)
add_library(tw::spdlog INTERFACE IMPORTED)
set_property(TARGET tw::spdlog PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${TW_SPDLOG_INCLUDE_DIRS}")
set_property(TARGET tw::spdlog PROPERTY INTERFACE_COMPILE_DEFINITIONS SPDLOG_FMT_EXTERNAL)
target_link_libraries(tw::spdlog INTERFACE tw::fmt Threads::Threads)
find_package(Threads REQUIRED)

# SDL_mixer, SDL_image and SDL_ttf are opened at run time with the first sound, image and font
# (src/engine/audio/mixer_library.hpp, src/engine/render/image_library.hpp, font_library.hpp):
# the game links SDL itself and takes their headers only; a program or test that calls one of
# them itself links tw::sdl_mixer, tw::sdl_image or tw::sdl_ttf.
add_library(tw::sdl INTERFACE IMPORTED)
target_link_libraries(tw::sdl INTERFACE PkgConfig::SDL2 ${CMAKE_DL_LIBS})
set_property(TARGET tw::sdl APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             "${SDL2_MIXER_INCLUDE_DIRS}" "${SDL2_IMAGE_INCLUDE_DIRS}" "${SDL2_TTF_INCLUDE_DIRS}")
add_library(tw::sdl_mixer INTERFACE IMPORTED)
target_link_libraries(tw::sdl_mixer INTERFACE PkgConfig::SDL2_MIXER)
add_library(tw::sdl_image INTERFACE IMPORTED)
target_link_libraries(tw::sdl_image INTERFACE PkgConfig::SDL2_IMAGE)
add_library(tw::sdl_ttf INTERFACE IMPORTED)
target_link_libraries(tw::sdl_ttf INTERFACE PkgConfig::SDL2_TTF)
# libcurl is opened at run time with the first request (src/platform/http/curl_library.hpp), so
# that a launch does not load it and its thirty libraries: the build takes its headers only.
add_library(tw::curl INTERFACE IMPORTED)
set_property(TARGET tw::curl PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${CURL_INCLUDE_DIRS}")
target_link_libraries(tw::curl INTERFACE ${CMAKE_DL_LIBS})
# Small libraries whose packages ship static archives are linked from those: each shared library
# costs every launch its own loading and relocation before the first frame.
function(tw_link_archives target)
  get_target_property(libraries ${target} INTERFACE_LINK_LIBRARIES)
  set(linked "")
  foreach(library IN LISTS libraries)
    foreach(name IN LISTS ARGN)
      string(REGEX REPLACE "/lib${name}\\.so$" "/lib${name}.a" archive "${library}")
      if(NOT archive STREQUAL library AND EXISTS "${archive}")
        set(library "${archive}")
      endif()
    endforeach()
    list(APPEND linked "${library}")
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "${linked}")
endfunction()
tw_link_archives(PkgConfig::GMP gmpxx gmp)
tw_link_archives(PkgConfig::PCRE2 pcre2-8)

add_library(tw::gmp INTERFACE IMPORTED)
target_link_libraries(tw::gmp INTERFACE PkgConfig::GMP)
add_library(tw::pcre2 INTERFACE IMPORTED)
target_link_libraries(tw::pcre2 INTERFACE PkgConfig::PCRE2)
add_library(tw::tomlpp INTERFACE IMPORTED)
target_link_libraries(tw::tomlpp INTERFACE PkgConfig::TOMLPP)
add_library(tw::ssl INTERFACE IMPORTED)
# libcrypto from its archive too, when its package ships one; it then needs dlopen and threads.
string(REGEX REPLACE "\\.so$" ".a" TW_CRYPTO_ARCHIVE "${OPENSSL_CRYPTO_LIBRARY}")
if(EXISTS "${TW_CRYPTO_ARCHIVE}")
  set_property(TARGET tw::ssl PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${OPENSSL_INCLUDE_DIR}")
  target_link_libraries(tw::ssl INTERFACE "${TW_CRYPTO_ARCHIVE}" ${CMAKE_DL_LIBS} Threads::Threads)
else()
  target_link_libraries(tw::ssl INTERFACE OpenSSL::Crypto)
endif()
add_library(tw::simdjson INTERFACE IMPORTED)
target_link_libraries(tw::simdjson INTERFACE PkgConfig::SIMDJSON)
add_library(tw::json INTERFACE IMPORTED)
target_link_libraries(tw::json INTERFACE nlohmann_json::nlohmann_json)

# Dear ImGui for the debug window: the core from its package, and its SDL2 and SDL_Renderer
# backends, which the package ships as example sources, compiled here into a library of their
# own. They are not our code, so our warning flags do not apply to them; only the engine links
# them (they name SDL types), the layers above see the core's header only.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
tw_link_archives(PkgConfig::IMGUI stb)
set(TW_IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends
    CACHE PATH "Folder of Dear ImGui's backend sources")
find_file(TW_IMGUI_SDL_SOURCE NAMES imgui_impl_sdl2.cpp imgui_impl_sdl.cpp
          PATHS ${TW_IMGUI_BACKENDS_DIR} NO_DEFAULT_PATH REQUIRED)
find_file(TW_IMGUI_SDLRENDERER_SOURCE NAMES imgui_impl_sdlrenderer2.cpp imgui_impl_sdlrenderer.cpp
          PATHS ${TW_IMGUI_BACKENDS_DIR} NO_DEFAULT_PATH REQUIRED)
add_library(tw_imgui_sdl STATIC ${TW_IMGUI_SDL_SOURCE} ${TW_IMGUI_SDLRENDERER_SOURCE})
set_source_files_properties(${TW_IMGUI_SDL_SOURCE} ${TW_IMGUI_SDLRENDERER_SOURCE}
                            PROPERTIES COMPILE_OPTIONS -w)
target_include_directories(tw_imgui_sdl PUBLIC ${IMGUI_INCLUDEDIR}/backends)
target_link_libraries(tw_imgui_sdl PUBLIC PkgConfig::IMGUI PkgConfig::SDL2)

add_library(tw::imgui INTERFACE IMPORTED)
target_link_libraries(tw::imgui INTERFACE PkgConfig::IMGUI)
add_library(tw::imgui_sdl ALIAS tw_imgui_sdl)
