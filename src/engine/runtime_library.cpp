// Opening a library by its soname and finding its functions, with the reason when either fails.
#include "engine/runtime_library.hpp"

#include <dlfcn.h>
#include <fmt/format.h>

#include <utility>

namespace tw::engine {

RuntimeLibrary::RuntimeLibrary(const char* soname, std::string errorPrefix)
    : soname_(soname), errorPrefix_(std::move(errorPrefix)) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    error_ = fmt::format("{}: {}", errorPrefix_, why ? why : soname);
  }
}

void* RuntimeLibrary::FindSymbol(const char* symbol) {
  if (handle_ == nullptr) return nullptr;
  void* found = dlsym(handle_, symbol);
  if (found == nullptr && error_.empty())
    error_ = fmt::format("{}: {} has no {}", errorPrefix_, soname_, symbol);
  return found;
}

}  // namespace tw::engine
