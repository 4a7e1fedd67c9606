// Opens libcurl by its soname and finds its functions.
#include "platform/http/curl_library.hpp"

#include <optional>

#include "engine/runtime_library.hpp"

namespace tw::platform {
namespace {

// The soname of the libcurl whose headers the build uses.
constexpr const char* kCurlSoname = "libcurl.so.4";

engine::OpenedLibrary<CurlLibrary> Open() {
  engine::OpenedLibrary<CurlLibrary> opened;
  engine::RuntimeLibrary library(kCurlSoname, "libcurl could not be loaded");
#define TW_CURL_FIND(name) library.Find(opened.functions.name, "curl_" #name);
  TW_CURL_FUNCTIONS(TW_CURL_FIND)
#undef TW_CURL_FIND
  opened.error = library.error();
  if (opened.error.empty() && opened.functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    opened.error = "libcurl could not be initialised";
  return opened;
}

}  // namespace

const CurlLibrary* Curl(std::string* error) {
  // Main thread only, like every service; opened once whatever the outcome.
  static const engine::OpenedLibrary<CurlLibrary> opened = Open();
  return opened.Get(error);
}

}  // namespace tw::platform
