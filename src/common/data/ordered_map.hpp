// An insertion-ordered map with exact keys: the shape of snapshots and of bound dictionaries.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tw::common {

// Iteration follows insertion order; replacing a value keeps the entry where it was. Lookups in a
// large map go through an index so that large snapshots and dictionaries stay cheap to query; a
// small one (most records) is searched in place, which is faster than the index and spares
// building it. Entries are read
// through const iteration; values change through `Find`, `operator[]` or `Set` so that a key can
// never change behind the index's back.
template <typename K, typename V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const auto& entry : entries) Set(entry.first, entry.second);
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }
  // Room for `count` entries, so that filling a map of known size moves no entry.
  void Reserve(size_t count) { entries_.reserve(count); }

  template <typename Q>
  bool Contains(const Q& key) const {
    return Position(key) != kAbsent;
  }

  template <typename Q>
  const V* Find(const Q& key) const {
    size_t position = Position(key);
    return position == kAbsent ? nullptr : &entries_[position].second;
  }

  template <typename Q>
  V* Find(const Q& key) {
    size_t position = Position(key);
    return position == kAbsent ? nullptr : &entries_[position].second;
  }

  template <typename Q>
  const V& At(const Q& key) const {
    const V* value = Find(key);
    if (!value) throw std::out_of_range("OrderedMap has no such key");
    return *value;
  }

  // Adds the key at the end with a default value when it is absent.
  V& operator[](const K& key) {
    if (V* value = Find(key)) return *value;
    return Append(key, V{});
  }

  // Replaces the value of an existing key in place, or appends a new entry.
  V& Set(K key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return *existing;
    }
    return Append(std::move(key), std::move(value));
  }

  // Adds an entry only when the key is absent; returns whether it was added.
  bool Insert(K key, V value) {
    if (Contains(key)) return false;
    Append(std::move(key), std::move(value));
    return true;
  }

  template <typename Q>
  bool Erase(const Q& key) {
    size_t position = Position(key);
    if (position == kAbsent) return false;
    if (!index_.empty()) index_.erase(index_.find(key));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [indexedKey, indexedPosition] : index_) {
      if (indexedPosition > position) --indexedPosition;
    }
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  // Equal when both hold the same entries in the same order.
  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  // Up to this many entries a map has no index; past it the index holds every entry.
  static constexpr size_t kIndexedFrom = 16;
  static constexpr size_t kAbsent = static_cast<size_t>(-1);

  template <typename Q>
  size_t Position(const Q& key) const {
    if (index_.empty()) {
      for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return i;
      return kAbsent;
    }
    auto it = index_.find(key);
    return it == index_.end() ? kAbsent : it->second;
  }

  V& Append(K key, V value) {
    if (!index_.empty()) {
      index_.emplace(key, entries_.size());
    } else if (entries_.size() + 1 >= kIndexedFrom) {
      for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
      index_.emplace(key, entries_.size());
    }
    entries_.emplace_back(std::move(key), std::move(value));
    return entries_.back().second;
  }

  std::vector<Entry> entries_;
  std::map<K, size_t, std::less<>> index_;  // empty while the map is small
};

// A dictionary from text keys to values of one type, in insertion order (bound from snapshots).
template <typename V>
using Dictionary = OrderedMap<std::string, V>;

}  // namespace tw::common
