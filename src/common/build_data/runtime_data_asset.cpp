// Reading the build data asset from its JSON form.
#include "common/build_data/runtime_data_asset.hpp"

#include <stdexcept>

#include "common/data/conversion.hpp"
#include "common/data/data_class.hpp"
#include "common/data/field_binding.hpp"
#include "common/data/json_value.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

TW_DATA_FIELDS_BINDING(RuntimeDataObject)

namespace {

using Json = nlohmann::ordered_json;

// Being marked noreturn lets PairValue end in a call to this without a return statement after it.
[[noreturn]] void Refuse(const std::string& member, const std::string& problem) {
  throw std::runtime_error("RuntimeData member " + member + ": " + problem);
}

std::string TextMember(const Json& json, const char* name) {
  auto it = json.find(name);
  // An absent member and a null one both read as empty text, so callers cannot tell them from a
  // member written as "".
  if (it == json.end() || it->is_null()) return "";
  if (!it->is_string()) Refuse(name, std::string("expected text, found ") + it->type_name());
  return it->get<std::string>();
}

// Values are texts; a number or bool that a build script wrote unquoted keeps its text form.
std::string PairValue(const Json& value, const std::string& member) {
  if (value.is_null()) return "";
  std::string text, error;
  // Arrays and objects fail the is_primitive test and are refused below; an unquoted 42 becomes
  // "42".
  if (value.is_primitive() && ConvertToText(ValueFromJson(value), text, error)) return text;
  Refuse(member, std::string("expected text, found ") + value.type_name());
}

// Keeps the order of the array and any duplicate keys; the lookup in RuntimeData then takes the
// first match.
std::vector<CustomRuntimeDataPair> Pairs(const Json& json) {
  std::vector<CustomRuntimeDataPair> pairs;
  auto it = json.find("CustomData");
  if (it == json.end() || it->is_null()) return pairs;
  if (!it->is_array()) Refuse("CustomData", "expected an array");
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& pair = (*it)[i];
    std::string member = "CustomData[" + std::to_string(i) + "]";
    // The contains test must come before the indexing, because operator[] on a const JSON object
    // requires the key to exist.
    if (!pair.is_object() || !pair.contains("key") || !pair["key"].is_string())
      Refuse(member, "expected {\"key\": text, \"value\": text}");
    // A pair without a "value" is accepted with empty text, just as one whose value is null.
    pairs.push_back({pair["key"].get<std::string>(),
                     pair.contains("value") ? PairValue(pair["value"], member + ".value") : ""});
  }
  return pairs;
}

std::shared_ptr<RuntimeDataObject> DataObject(const Json& json) {
  auto it = json.find("CustomDataObject");
  if (it == json.end() || it->is_null()) return nullptr;
  if (!it->is_object() || !it->contains("class") || !(*it)["class"].is_string())
    Refuse("CustomDataObject", "expected {\"class\": full class name, \"fields\": {...}}");
  const auto& className = (*it)["class"].get_ref<const std::string&>();
  // The cast gives null both when no object was created and when the class is not a
  // RuntimeDataObject, so one check covers the two cases.
  auto object = std::dynamic_pointer_cast<RuntimeDataObject>(CreateDataObject(className));
  if (!object)
    Refuse("CustomDataObject", className + " is not a creatable RuntimeDataObject class");
  if (it->contains("fields")) {
    try {
      // Binding logs a value that does not fit its field and leaves that field as it was. Only a
      // JsonValueError from the conversion to a snapshot refuses the asset.
      object->BindFromSnapshot(SnapshotFromJson((*it)["fields"]));
    } catch (const JsonValueError& error) {
      Refuse("CustomDataObject.fields", error.what());
    }
  }
  return object;
}

}  // namespace

RuntimeDataAsset RuntimeDataAsset::FromJson(const Json& json) {
  // Checked first because the helpers below look members up by name, which needs an object. A
  // throw from one of them discards the whole asset, so no half-read one is returned.
  if (!json.is_object()) throw std::runtime_error("RuntimeData is not a JSON object");
  RuntimeDataAsset asset;
  asset.ConfigKey = TextMember(json, "ConfigKey");
  asset.BuildNumber = TextMember(json, "BuildNumber");
  asset.CustomData = Pairs(json);
  asset.CustomDataObject = DataObject(json);
  return asset;
}

}  // namespace tw::common
