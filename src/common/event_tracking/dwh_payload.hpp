// What an event request carries: an object that writes itself as JSON (an event or an
// envelope), or a text that is sent as it is.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

namespace tw::common {

class DwhJsonSettings;

class DwhPayload {
 public:
  virtual ~DwhPayload() = default;
  // The object's JSON form; nulls are left in, the writer drops them.
  virtual nlohmann::ordered_json ToDwhJson(const DwhJsonSettings& settings) const = 0;
};

using EventData = std::variant<std::string, std::shared_ptr<const DwhPayload>>;

}  // namespace tw::common
