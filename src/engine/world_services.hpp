// The services that belong to one world, kept by type: made on first use, destroyed with the world.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace tw::engine {

// State that would otherwise be process-wide (the host's registration, the service pump, the
// application state) lives here, so that two worlds in one process never see each other's. The
// engine knows the services only by type; the layers above keep their own types here.
//
// The world destroys its services after all of its objects, because components' OnDestroy may
// still post to a queue or drop a poller, and once it is no longer the current world: a
// service's destructor must not look up the current world. Services go in reverse order of
// creation, so a service made from another (the pump from its queue) goes first.
class WorldServices {
 public:
  WorldServices() = default;
  ~WorldServices();
  WorldServices(const WorldServices&) = delete;
  WorldServices& operator=(const WorldServices&) = delete;

  // The service of type T; on first use `make()` builds it and returns it as a std::unique_ptr.
  // `make` may itself get other services.
  template <typename T, typename Make>
  T& Get(Make&& make) {
    if (T* found = Find<T>()) return *found;
    std::unique_ptr<T> made = std::forward<Make>(make)();
    T& service = *made;
    entries_.push_back({typeid(T), Erased(made.release(), &Delete<T>)});
    return service;
  }

  // The service of type T, default-constructed on first use.
  template <typename T>
  T& Get() {
    return Get<T>([] { return std::make_unique<T>(); });
  }

  // The service of type T if it has been made; never makes one and never allocates.
  template <typename T>
  T* Find() const {
    return static_cast<T*>(FindErased(typeid(T)));
  }

 private:
  using Erased = std::unique_ptr<void, void (*)(void*)>;
  struct Entry {
    std::type_index type;
    Erased service;
  };

  template <typename T>
  static void Delete(void* service) {
    delete static_cast<T*>(service);
  }
  void* FindErased(std::type_index type) const;

  std::vector<Entry> entries_;
};

}  // namespace tw::engine
