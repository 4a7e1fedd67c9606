// One public field of a data class as binding sees it at run time, and a class's field list.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "common/data/value.hpp"
#include "engine/member_flags.hpp"

namespace tw::common {

class AbstractData;

class FieldInfo {
 public:
  explicit FieldInfo(std::string name, engine::FieldFlags flags = {})
      : name_(std::move(name)), flags_(flags) {}
  virtual ~FieldInfo() = default;
  FieldInfo(const FieldInfo&) = delete;
  FieldInfo& operator=(const FieldInfo&) = delete;

  // The field's name, which is also its snapshot key.
  const std::string& name() const { return name_; }
  // Bound fields are instance fields that can be assigned; constants are never listed.
  const engine::FieldFlags& flags() const { return flags_; }
  virtual std::type_index Type() const = 0;
  // For sequences and dictionaries the element type, else typeid(void).
  virtual std::type_index ElementType() const = 0;
  // The declared type's name as binding error lines show it.
  virtual std::string TypeLabel() const = 0;

  // The field's value unchanged, as a snapshot value.
  virtual Value Get(const AbstractData& object) const = 0;
  // The top-level binding rules (lists, nested snapshots, single values into collections);
  // false leaves the field unchanged.
  virtual bool Bind(AbstractData& object, const Value& value) const = 0;
  // The general conversion only, as fields inside records bind; false leaves the field
  // unchanged and describes why in `error`.
  virtual bool Assign(AbstractData& object, const Value& value, std::string& error) const = 0;

  // The local store's typed JSON form of the field.
  virtual nlohmann::ordered_json Encode(const AbstractData& object) const = 0;
  virtual bool Decode(AbstractData& object, const nlohmann::ordered_json& json,
                      std::string& error) const = 0;

  // The field itself, for code that knows its type (null when T is not the declared type).
  template <typename T>
  T* Pointer(AbstractData& object) const {
    return Type() == typeid(T) ? static_cast<T*>(Address(object)) : nullptr;
  }

 protected:
  virtual void* Address(AbstractData& object) const = 0;

 private:
  std::string name_;
  engine::FieldFlags flags_;
};

// A class's public fields: its own in declaration order, then those inherited, nearest base
// first. Owns the class's own field descriptions; inherited ones belong to the base's list.
class FieldList {
 public:
  FieldList() = default;
  FieldList(std::vector<std::unique_ptr<FieldInfo>> own, const FieldList& inherited);
  FieldList(const FieldList&) = delete;
  FieldList& operator=(const FieldList&) = delete;

  size_t size() const { return all_.size(); }
  bool empty() const { return all_.empty(); }
  auto begin() const { return all_.begin(); }
  auto end() const { return all_.end(); }
  const FieldInfo* operator[](size_t index) const { return all_[index]; }
  // The first field with exactly this name, or null.
  const FieldInfo* Find(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<FieldInfo>> own_;
  std::vector<const FieldInfo*> all_;
};

}  // namespace tw::common
