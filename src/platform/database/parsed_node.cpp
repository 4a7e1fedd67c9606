// Parsing the database file with simdjson, walking its document and turning nodes into JSON.
#include "platform/database/parsed_node.hpp"

#include <charconv>
#include <string>

#include "platform/database/node_snapshot.hpp"

namespace tw::platform {

std::shared_ptr<const ParsedDocument> ParseDocumentFast(std::string_view text, int maxDepth) {
  auto document = std::make_shared<ParsedDocument>();
  if (document->parser.allocate(text.size(), static_cast<size_t>(maxDepth)) != simdjson::SUCCESS)
    return nullptr;
  // The parser copies the text into its padded buffer; the caller's text need not outlive it.
  if (document->parser.parse(text.data(), text.size(), true).get(document->root) !=
      simdjson::SUCCESS)
    return nullptr;
  return document;
}

std::optional<simdjson::dom::element> WalkParsed(simdjson::dom::element root,
                                                 const DatabasePath& path) {
  simdjson::dom::element node = root;
  for (const auto& segment : path.segments) {
    if (node.is_object()) {
      std::optional<simdjson::dom::element> found;
      for (auto [key, member] : simdjson::dom::object(node))
        if (key == segment) found = member;
      if (!found) return std::nullopt;
      node = *found;
    } else if (node.is_array()) {
      size_t index = 0;
      auto [end, error] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
      if (error != std::errc() || end != segment.data() + segment.size()) return std::nullopt;
      simdjson::dom::array list(node);
      if (index >= list.size()) return std::nullopt;
      node = list.at(index).value_unsafe();
    } else {
      return std::nullopt;
    }
  }
  return node;
}

nlohmann::ordered_json ParsedToJson(simdjson::dom::element element) {
  using simdjson::dom::element_type;
  switch (element.type()) {
    case element_type::ARRAY: {
      auto array = nlohmann::ordered_json::array();
      for (simdjson::dom::element item : simdjson::dom::array(element))
        array.push_back(ParsedToJson(item));
      return array;
    }
    case element_type::OBJECT: {
      auto object = nlohmann::ordered_json::object();
      for (auto [key, member] : simdjson::dom::object(element))
        object[std::string(key)] = ParsedToJson(member);
      return object;
    }
    case element_type::INT64: {
      int64_t number = element.get_int64().value_unsafe();
      if (number >= 0) return static_cast<uint64_t>(number);
      return number;
    }
    case element_type::UINT64:
      return element.get_uint64().value_unsafe();
    case element_type::DOUBLE:
      return element.get_double().value_unsafe();
    case element_type::STRING:
      return std::string(element.get_string().value_unsafe());
    case element_type::BOOL:
      return element.get_bool().value_unsafe();
    case element_type::NULL_VALUE:
      break;
  }
  return nullptr;
}

nlohmann::ordered_json NodeSnapshot::Json() const {
  return parsed ? ParsedToJson(parsed->element) : value;
}

}  // namespace tw::platform
