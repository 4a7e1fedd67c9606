// Snapshot values: the plain tree that data sources produce and data objects bind from.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "common/data/ordered_map.hpp"

namespace tw::common {

class Value;
class Snapshot;

// A value that holds a field's value exactly as it is (a 32-bit number, a record, a collection
// of records...). Made by `MakeTyped` (field_type.hpp), whose TypedHolder is the only
// implementation; read back with `AsTyped<T>`.
class TypedValue {
 public:
  virtual ~TypedValue() = default;
  virtual std::type_index Type() const = 0;
  // The held type's name as binding error lines show it.
  virtual std::string TypeLabel() const = 0;
  // Typed sequences are list-like: binding reads their elements one by one.
  virtual bool IsListLike() const { return false; }
  virtual std::vector<Value> ListItems() const;
  // The plain JSON form (records as objects of their public fields).
  virtual nlohmann::ordered_json ToJson() const = 0;
  virtual bool Equals(const TypedValue& other) const = 0;
};

// One snapshot value. Copies are cheap: lists, nested snapshots and typed values are shared,
// immutable trees.
class Value {
 public:
  enum class Kind { Null, Text, Integer, Float, Bool, List, Snapshot, Typed };
  using List = std::vector<Value>;

  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}
  Value(std::string text) : data_(std::in_place_index<1>, std::move(text)) {}
  Value(const char* text) : data_(std::in_place_index<1>, std::string(text)) {}
  // Whole numbers become 64-bit integers; an unsigned number above that range is refused.
  template <std::integral I>
  requires(!std::same_as<I, bool>) Value(I integer)
      : data_(std::in_place_index<2>, CheckedInteger(integer)) {}
  template <std::floating_point F>
  Value(F number) : data_(std::in_place_index<3>, static_cast<double>(number)) {}
  // A template so that pointers and other types never turn into bools by accident.
  template <std::same_as<bool> B>
  Value(B flag) : data_(std::in_place_index<4>, flag) {}
  Value(List list);
  Value(Snapshot snapshot);
  explicit Value(std::shared_ptr<const TypedValue> typed);

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsText() const { return kind() == Kind::Text; }
  bool IsInteger() const { return kind() == Kind::Integer; }
  bool IsFloat() const { return kind() == Kind::Float; }
  bool IsBool() const { return kind() == Kind::Bool; }
  bool IsList() const { return kind() == Kind::List; }
  bool IsSnapshot() const { return kind() == Kind::Snapshot; }
  bool IsTyped() const { return kind() == Kind::Typed; }
  // A list, or a typed value that holds a sequence.
  bool IsListLike() const;

  // Each accessor throws std::logic_error naming both kinds when the value is of another kind.
  const std::string& AsText() const;
  int64_t AsInteger() const;
  double AsFloat() const;
  bool AsBool() const;
  const List& AsList() const;
  const Snapshot& AsSnapshot() const;
  const TypedValue& AsTypedValue() const;

  // The elements of a list-like value, in order (empty for any other value).
  List ListItems() const;

  // The name of the value's type as binding error lines show it ("null" for null).
  std::string TypeLabel() const;

  bool operator==(const Value& other) const;

 private:
  template <std::integral I>
  static int64_t CheckedInteger(I integer) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
      if (integer > static_cast<I>(INT64_MAX))
        throw std::out_of_range("unsigned integer does not fit a 64-bit signed integer");
    }
    return static_cast<int64_t>(integer);
  }

  [[noreturn]] void ThrowKind(const char* wanted) const;

  std::variant<std::monostate, std::string, int64_t, double, bool, std::shared_ptr<const List>,
               std::shared_ptr<const Snapshot>, std::shared_ptr<const TypedValue>>
      data_;
};

// A dictionary from exact, case-sensitive text keys to values, in insertion order.
class Snapshot : public OrderedMap<std::string, Value> {
 public:
  using OrderedMap::OrderedMap;
};

}  // namespace tw::common
