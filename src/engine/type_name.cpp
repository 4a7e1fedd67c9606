// Type-name demangling through the C++ ABI.
#include "engine/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tw::engine {

std::string DemangleTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string_view ShortTypeName(std::string_view fullName) {
  // Template arguments may hold "::" themselves; cut at the last one outside angle brackets.
  int depth = 0;
  size_t cut = std::string_view::npos;
  for (size_t i = 0; i < fullName.size(); ++i) {
    char c = fullName[i];
    if (c == '<')
      ++depth;
    else if (c == '>')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':')
      cut = i + 1;
  }
  return cut == std::string_view::npos ? fullName : fullName.substr(cut + 1);
}

}  // namespace tw::engine
