// A class's field list: own fields, then inherited ones, with lookup by exact name.
#include "common/data/field_info.hpp"

namespace tw::common {

FieldList::FieldList(std::vector<std::unique_ptr<FieldInfo>> own, const FieldList& inherited)
    : own_(std::move(own)) {
  all_.reserve(own_.size() + inherited.size());
  for (const auto& field : own_) all_.push_back(field.get());
  for (const FieldInfo* field : inherited) all_.push_back(field);
}

const FieldInfo* FieldList::Find(std::string_view name) const {
  for (const FieldInfo* field : all_)
    if (field->name() == name) return field;
  return nullptr;
}

}  // namespace tw::common
