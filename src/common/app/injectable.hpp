// Access to the single host for plain objects (data objects, data providers, records).
#pragma once

namespace tw::common {

// `app` is the current single instance of T (the host, for T = AppController), or null.
template <typename T>
class Injectable {
 public:
  virtual ~Injectable() = default;
  T* app() const { return T::instance(); }
};

}  // namespace tw::common
