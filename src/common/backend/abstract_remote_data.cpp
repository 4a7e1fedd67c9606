// Reference lookup and provider creation of remote data objects.
#include "common/backend/abstract_remote_data.hpp"

#include <algorithm>
#include <cctype>
#include <typeinfo>

#include "common/app/app_controller.hpp"
#include "common/backend/abstract_backend_manager.hpp"
#include "common/backend/reference_path.hpp"
#include "common/data/field_binding.hpp"
#include "engine/log.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

// Lets a data object resolve its path and provider lazily, then leaves saving and loading to that
// provider. CreateDataProvider needs a non-blank reference and a backend among the host's
// extensions; while either is lacking, each Save or Load tries again. Once a provider is held,
// both go straight to it.
TW_DATA_FIELDS_BINDING(AbstractRemoteData)
namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// A whitespace-only reference counts as unset. The declared path is looked up by the object's
// run-time class and cached in the mutable `_reference`; if none is declared, the blank text is
// returned as it is.
const std::string& AbstractRemoteData::reference() const {
  if (IsBlank(_reference)) {
    if (auto declared = ReferencePath::Of(typeid(*this))) _reference = *declared;
  }
  return _reference;
}

void AbstractRemoteData::CreateDataProvider() {
  std::string shortName(engine::ShortTypeName(engine::TypeNameOf(*this)));
  if (IsBlank(reference())) {
    engine::log::Warning("No reference path set for remote data {}", shortName);
    return;
  }
  AbstractBackendManager* backend = ExtensionOf<AbstractBackendManager>(app());
  if (backend == nullptr) {
    engine::log::Warning("{}:AbstractRemoteData needs backend manager extension added.", shortName);
    return;
  }
  _dataProvider = backend->GetDataProvider(*this);
}

void AbstractRemoteData::Save(CompleteCallback onComplete, FailedCallback onFailed) {
  if (!_dataProvider) CreateDataProvider();
  if (!_dataProvider) return;
  _dataProvider->Save(*this, std::move(onComplete), std::move(onFailed));
}

void AbstractRemoteData::BindLoaded(const Snapshot& snapshot) {
  // Starts from an empty report so that lines from an earlier load do not mix with this one's.
  loadReport_ = BindingReport();
  BindFromSnapshot(snapshot, loadReport_);
}

void AbstractRemoteData::Load(CompleteCallback onComplete, FailedCallback onFailed) {
  if (!_dataProvider) CreateDataProvider();
  if (!_dataProvider) return;
  _dataProvider->Load(*this, std::move(onComplete), std::move(onFailed));
}

}  // namespace tw::common
