// Snapshot values: construction, kind checks and equality.
#include "common/data/value.hpp"

#include <fmt/format.h>

namespace tw::common {
namespace {

const char* KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Text:
      return "text";
    case Value::Kind::Integer:
      return "integer";
    case Value::Kind::Float:
      return "floating number";
    case Value::Kind::Bool:
      return "bool";
    case Value::Kind::List:
      return "list";
    case Value::Kind::Snapshot:
      return "snapshot";
    case Value::Kind::Typed:
      return "typed value";
  }
  return "unknown";
}

}  // namespace

std::vector<Value> TypedValue::ListItems() const { return {}; }

Value::Value(List list)
    : data_(std::in_place_index<5>, std::make_shared<const List>(std::move(list))) {}

Value::Value(Snapshot snapshot)
    : data_(std::in_place_index<6>, std::make_shared<const Snapshot>(std::move(snapshot))) {}

// A null pointer leaves data_ at its first alternative, so the result is a Null value; code that
// dereferences alternative 7 relies on a Typed value never being built from null.
Value::Value(std::shared_ptr<const TypedValue> typed) {
  if (typed) data_.emplace<7>(std::move(typed));
}

bool Value::IsListLike() const {
  return IsList() || (IsTyped() && std::get<7>(data_)->IsListLike());
}

void Value::ThrowKind(const char* wanted) const {
  throw std::logic_error(fmt::format("Value is a {}, not a {}", KindName(kind()), wanted));
}

const std::string& Value::AsText() const {
  if (!IsText()) ThrowKind("text");
  return std::get<1>(data_);
}

int64_t Value::AsInteger() const {
  if (!IsInteger()) ThrowKind("integer");
  return std::get<2>(data_);
}

double Value::AsFloat() const {
  if (!IsFloat()) ThrowKind("floating number");
  return std::get<3>(data_);
}

bool Value::AsBool() const {
  if (!IsBool()) ThrowKind("bool");
  return std::get<4>(data_);
}

// The reference points into the shared list, so it holds only while some Value that shares this
// list is alive.
const Value::List& Value::AsList() const {
  if (!IsList()) ThrowKind("list");
  return *std::get<5>(data_);
}

const Snapshot& Value::AsSnapshot() const {
  if (!IsSnapshot()) ThrowKind("snapshot");
  return *std::get<6>(data_);
}

const TypedValue& Value::AsTypedValue() const {
  if (!IsTyped()) ThrowKind("typed value");
  return *std::get<7>(data_);
}

// Returns a new vector, but nested lists, snapshots and typed values inside it stay shared with
// the source. A non-list gives an empty result here where AsList would throw.
Value::List Value::ListItems() const {
  if (IsList()) return AsList();
  if (IsTyped()) return AsTypedValue().ListItems();
  return {};
}

std::string Value::TypeLabel() const {
  switch (kind()) {
    case Kind::Null:
      return "null";
    case Kind::Text:
      return "std::string";
    case Kind::Integer:
      return "int64_t";
    case Kind::Float:
      return "double";
    case Kind::Bool:
      return "bool";
    case Kind::List:
      return "std::vector<tw::common::Value>";
    case Kind::Snapshot:
      return "tw::common::Snapshot";
    case Kind::Typed:
      return AsTypedValue().TypeLabel();
  }
  return "unknown";
}

bool Value::operator==(const Value& other) const {
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Null:
      return true;
    case Kind::Text:
      return AsText() == other.AsText();
    case Kind::Integer:
      return AsInteger() == other.AsInteger();
    case Kind::Float:
      return AsFloat() == other.AsFloat();
    case Kind::Bool:
      return AsBool() == other.AsBool();
    case Kind::List:
      return AsList() == other.AsList();
    case Kind::Snapshot:
      return AsSnapshot() == other.AsSnapshot();
    case Kind::Typed:
      return AsTypedValue().Equals(other.AsTypedValue());
  }
  return false;
}

}  // namespace tw::common
