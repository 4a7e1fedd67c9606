// Finding and tearing down a world's services.
#include "engine/world_services.hpp"

namespace tw::engine {

WorldServices::~WorldServices() {
  // One at a time, newest first: a service's destructor may still find the older ones.
  while (!entries_.empty()) {
    Erased newest = std::move(entries_.back().service);
    entries_.pop_back();
  }
}

void* WorldServices::FindErased(std::type_index type) const {
  // A handful of entries: a scan beats a hash map and allocates nothing.
  for (const Entry& entry : entries_)
    if (entry.type == type) return entry.service.get();
  return nullptr;
}

}  // namespace tw::engine
