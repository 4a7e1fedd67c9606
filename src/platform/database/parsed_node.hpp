// A database file parsed once into simdjson's document, and the nodes read from it, which share
// the document instead of copying their part of it. simdjson is used here because start-up
// parses the whole definitions database: its document is built several times faster than the
// JSON library's tree, whose ordered objects search their keys one by one on every insertion.
#pragma once

#include <simdjson.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/database/database_path.hpp"

namespace tw::platform {

// The parser owns the document's tape and texts; elements stay valid while it lives.
struct ParsedDocument {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
};

// One node of a parsed document, keeping the document alive.
struct ParsedNode {
  std::shared_ptr<const ParsedDocument> document;
  simdjson::dom::element element;
};

// `text` parsed by simdjson, or null when simdjson refuses it for any reason (malformed text,
// nesting deeper than `maxDepth`, a number it cannot hold). Callers then take the JSON library's
// path, whose error messages are the ones users see.
std::shared_ptr<const ParsedDocument> ParseDocumentFast(std::string_view text, int maxDepth);

// The node at `path`, or nothing when a segment is missing; walks as the JSON library's tree is
// walked: an object's last member of a repeated name wins, lists go by decimal index.
std::optional<simdjson::dom::element> WalkParsed(simdjson::dom::element root,
                                                 const DatabasePath& path);

// The node as the JSON library would have parsed it (non-negative whole numbers unsigned).
nlohmann::ordered_json ParsedToJson(simdjson::dom::element element);

}  // namespace tw::platform
