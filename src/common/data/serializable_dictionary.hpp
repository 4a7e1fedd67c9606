// A text-keyed (or any-keyed) dictionary that can be stored as two parallel lists, keys and
// values, and rebuilt from them after loading.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/data/field_type.hpp"
#include "common/data/ordered_map.hpp"

namespace tw::common {

template <typename K, typename V>
class SerializableDictionary : public OrderedMap<K, V> {
 public:
  using OrderedMap<K, V>::OrderedMap;
  SerializableDictionary(OrderedMap<K, V> entries) : OrderedMap<K, V>(std::move(entries)) {}

  // Before storing: both lists become the entries, in iteration order.
  void OnBeforeSerialize() {
    _keys.clear();
    _values.clear();
    for (const auto& [key, value] : *this) {
      _keys.push_back(key);
      _values.push_back(value);
    }
  }

  // After loading: the entries become _keys[i] -> _values[i]. Lists of unequal length or a
  // repeated key are a content error: the pairs up to the shorter list are kept (the first of
  // a repeated key wins), and false is returned with `error` saying what was wrong.
  bool OnAfterDeserialize(std::string* error = nullptr) {
    this->Clear();
    bool consistent = _keys.size() == _values.size();
    if (!consistent && error)
      *error = "stored keys and values differ in length (" + std::to_string(_keys.size()) +
               " keys, " + std::to_string(_values.size()) + " values)";
    size_t count = std::min(_keys.size(), _values.size());
    for (size_t i = 0; i < count; ++i) {
      if (!this->Insert(_keys[i], _values[i])) {
        if (consistent && error) *error = "stored key at index " + std::to_string(i) + " repeats";
        consistent = false;
      }
    }
    return consistent;
  }

  std::vector<K>& storedKeys() { return _keys; }
  std::vector<V>& storedValues() { return _values; }
  const std::vector<K>& storedKeys() const { return _keys; }
  const std::vector<V>& storedValues() const { return _values; }

 private:
  std::vector<K> _keys;
  std::vector<V> _values;
};

// Text-keyed ones bind from nested snapshots like any dictionary field.
template <typename V>
struct FieldType<SerializableDictionary<std::string, V>>
    : detail::DictionaryFieldType<SerializableDictionary<std::string, V>> {
  static std::string Label() {
    return "tw::common::SerializableDictionary<std::string, " + FieldType<V>::Label() + ">";
  }
};

}  // namespace tw::common
