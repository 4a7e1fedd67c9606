// Opens libcurl by its soname and finds its functions.
#include "platform/http/curl_library.hpp"

#include <dlfcn.h>
#include <fmt/format.h>

#include <optional>

namespace tw::platform {
namespace {

// The soname of the libcurl whose headers the build uses.
constexpr const char* kCurlSoname = "libcurl.so.4";

struct Opened {
  CurlLibrary functions;
  std::string error;  // empty when the functions are all there
};

Opened Open() {
  Opened opened;
  void* handle = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    opened.error = fmt::format("libcurl could not be loaded: {}", why ? why : kCurlSoname);
    return opened;
  }
  // The handle stays open: the library's functions are used until the process ends.
#define TW_CURL_FIND(name)                                                      \
  opened.functions.name =                                                       \
      reinterpret_cast<decltype(&::curl_##name)>(dlsym(handle, "curl_" #name)); \
  if (opened.functions.name == nullptr && opened.error.empty())                 \
    opened.error = fmt::format("libcurl could not be loaded: {} has no curl_" #name, kCurlSoname);
  TW_CURL_FUNCTIONS(TW_CURL_FIND)
#undef TW_CURL_FIND
  if (opened.error.empty() && opened.functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    opened.error = "libcurl could not be initialised";
  return opened;
}

}  // namespace

const CurlLibrary* Curl(std::string* error) {
  // Main thread only, like every service; opened once whatever the outcome.
  static const Opened opened = Open();
  if (!opened.error.empty()) {
    if (error != nullptr) *error = opened.error;
    return nullptr;
  }
  return &opened.functions;
}

}  // namespace tw::platform
