// JSON paths into a definitions node (the key of each record kind's list, the pointer to a list,
// a record or one of its fields) and the bound lists as the checks read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "common/data/binding_report.hpp"
#include "game/data/definition_data.hpp"

namespace tw::game {

// The name of the container's list of kind R, which is also its key in the document.
template <typename R>
const std::string& ListName() {
  static const std::string name = [] {
    for (const common::FieldInfo* field : DefinitionData::TwAllFields())
      if (field->ElementType() == typeid(std::shared_ptr<R>)) return field->name();
    return std::string();
  }();
  return name;
}

inline std::string PathOf(std::string_view list) { return "/" + common::JsonPointerToken(list); }
inline std::string PathOf(std::string_view list, size_t index) {
  return PathOf(list) + "/" + std::to_string(index);
}
inline std::string PathOf(std::string_view list, size_t index, std::string_view field) {
  return PathOf(list, index) + "/" + common::JsonPointerToken(field);
}

// The bound records of a list, or null when it was left unbound.
template <typename R>
const std::vector<std::shared_ptr<R>>* Bound(const RecordList<R>& list) {
  return list ? &*list : nullptr;
}

// The def_ids of a list's records; none when it was left unbound.
template <typename R>
std::set<int32_t> IdsOf(const RecordList<R>& list) {
  std::set<int32_t> ids;
  if (list)
    for (const auto& record : *list) ids.insert(record->def_id);
  return ids;
}

}  // namespace tw::game
