// A shared library opened by its soname when it is first needed, for libraries that a launch
// should not load before its first frame (each costs the dynamic loader its own dependencies).
#pragma once

#include <string>

namespace tw::engine {

class RuntimeLibrary {
 public:
  // Opens `soname` for the life of the process (the handle is never closed: the functions found
  // are used until the process ends). `errorPrefix` begins every error text.
  RuntimeLibrary(const char* soname, std::string errorPrefix);

  // Sets `function` to the library's `symbol`; a missing one (or a library that did not open)
  // leaves it null and records the first error.
  template <typename Function>
  void Find(Function*& function, const char* symbol) {
    function = reinterpret_cast<Function*>(FindSymbol(symbol));
  }

  // Empty while every symbol asked for was found.
  const std::string& error() const { return error_; }

 private:
  void* FindSymbol(const char* symbol);

  const char* soname_;
  std::string errorPrefix_;
  void* handle_ = nullptr;
  std::string error_;
};

// A library's table of functions once it was opened, or the reason it could not be.
template <typename Functions>
struct OpenedLibrary {
  Functions functions;
  std::string error;  // empty when the functions are all there

  // The table; null when the library is unusable, with the reason in `reason` (when given).
  const Functions* Get(std::string* reason) const {
    if (error.empty()) return &functions;
    if (reason != nullptr) *reason = error;
    return nullptr;
  }
};

}  // namespace tw::engine
