// libcurl, opened when the first address is checked or the first request is made: the library
// and the thirty it needs would otherwise cost every launch several milliseconds, though the
// shipped game makes no request until a service is configured.
#pragma once

#include <curl/curl.h>

#include <string>

namespace tw::platform {

// The libcurl functions the services call, by their names without the "curl_" prefix.
// clang-format off
#define TW_CURL_FUNCTIONS(X) \
  X(global_init) X(free) X(slist_append) X(slist_free_all) X(easy_init) \
  X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(easy_escape) \
  X(easy_unescape) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) \
  X(multi_perform) X(multi_info_read) X(multi_poll) X(multi_strerror) X(url) \
  X(url_cleanup) X(url_set) X(url_get) X(url_strerror)
// clang-format on

struct CurlLibrary {
#define TW_CURL_FIELD(name) decltype(&::curl_##name) name = nullptr;
  TW_CURL_FUNCTIONS(TW_CURL_FIELD)
#undef TW_CURL_FIELD
};

// The library, opened and initialised (curl_global_init) on the first call and kept for the
// life of the process; null when it cannot be opened or lacks a function, with the reason in
// `error` (when given) on this and every later call.
const CurlLibrary* Curl(std::string* error = nullptr);

}  // namespace tw::platform
