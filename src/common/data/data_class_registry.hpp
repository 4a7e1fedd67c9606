// Every registered data class by its full type name, with a factory for the creatable ones, so
// that stored objects can be recreated as objects of their own class.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace tw::common {

class AbstractData;
class FieldList;

class DataClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<AbstractData>()>;

  struct Entry {
    std::string name;
    std::type_index type;
    const FieldList& (*fields)();
    Factory factory;  // empty for abstract classes and classes that need arguments
  };

  static DataClassRegistry& Instance();

  // Registering a class twice keeps the first entry.
  void Add(Entry entry);
  const Entry* Find(std::string_view fullName) const;
  const Entry* Find(std::type_index type) const;
  // A new object of the named class, or null when the class is unknown or not creatable.
  std::shared_ptr<AbstractData> Create(std::string_view fullName) const;

 private:
  std::map<std::string, Entry, std::less<>> byName_;
  std::map<std::type_index, std::string> nameByType_;
};

}  // namespace tw::common
