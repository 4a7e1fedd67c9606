// The definitions document id as a deployment setting.
#include "game/data/definition_data.hpp"

#include "common/data/field_binding.hpp"
#include "engine/log.hpp"

// Fifteen record lists take about 1 GB to compile in one file; the lists from Level_functions on
// are compiled in definition_data_lists.cpp.
TW_DATA_FIELDS_BINDING_SPLIT(tw::game::DefinitionData, 8)

namespace tw::game {

bool DefinitionData::SetDocumentId(std::string_view documentId) {
  if (documentId.empty()) {
    engine::log::Error("The definitions document id cannot be empty; keeping \"{}\"", DocumentId());
    return false;
  }
  if (documentId.size() != kDocumentIdLength)
    engine::log::Warning("The definitions document id \"{}\" has {} characters instead of {}",
                         documentId, documentId.size(), kDocumentIdLength);
  common::ReferencePath::Set<DefinitionData>(std::string(documentId));
  return true;
}

std::string DefinitionData::DocumentId() {
  return common::ReferencePath::Of(typeid(DefinitionData))
      .value_or(std::string(kDefaultDocumentId));
}

}  // namespace tw::game
