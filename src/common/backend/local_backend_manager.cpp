// The local store: read once at start-up, rewritten whole on every save.
#include "common/backend/local_backend_manager.hpp"

#include <system_error>

#include "common/backend/abstract_remote_data.hpp"
#include "common/backend/local_data_provider.hpp"
#include "common/data/data_class.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/type_name.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tw::common {
namespace {

// Keeps the store in memory, fills it from one file on first use and writes the whole of it back
// on each save. InitializeInternal, Save and Load all pass through EnsureLoaded, so whichever runs
// first does the reading. Reading tries the configured format, then the other, and otherwise sets
// the file aside and starts empty. Saved entries hold the caller's own object where it is shared,
// and a detached copy where it is not.
DataFormat OtherFormat(DataFormat format) {
  return format == DataFormat::Binary ? DataFormat::JSON : DataFormat::Binary;
}

std::string ShortName(const AbstractData& data) {
  return std::string(engine::ShortTypeName(engine::TypeNameOf(data)));
}

}  // namespace

std::shared_ptr<IDataProvider> LocalBackendManager::GetDataProvider(AbstractRemoteData&) {
  return std::make_shared<LocalDataProvider>(*this);
}

std::filesystem::path LocalBackendManager::StoreFilePath() const {
  return engine::Application::PersistentDataPath() / (filePath + ".data");
}

void LocalBackendManager::InitializeInternal() {
  EnsureLoaded();
  if (_onInitialized) _onInitialized();
}

void LocalBackendManager::EnsureLoaded() {
  if (loaded_) return;
  // Set before the read, so the file is tried only once; after a failed read later calls work on
  // the empty store instead of reading again.
  loaded_ = true;
  localDatabase_.Clear();
  std::filesystem::path path = StoreFilePath();
  // With an error code, a failed check counts as no file instead of throwing out of start-up.
  std::error_code error;
  if (std::filesystem::exists(path, error)) ReadStoreFile(path);
}

void LocalBackendManager::ReadStoreFile(const std::filesystem::path& path) {
  std::string bytes;
  try {
    bytes = platform::ReadWholeFile(path);
  } catch (const platform::StorageError& error) {
    return KeepAside(path, error.what());
  }
  std::string problem;
  if (TryDecode(bytes, serializationFormat, problem)) return;
  // A store written before the format setting changed is still the player's data.
  std::string ignored;
  // The second attempt's message is dropped, so the log line in KeepAside gives the reason the
  // configured format failed.
  if (TryDecode(bytes, OtherFormat(serializationFormat), ignored)) {
    engine::log::Info("Local store {} is in the {} form; it is rewritten as {} on the next save",
                      path.string(), DataFormatName(OtherFormat(serializationFormat)),
                      DataFormatName(serializationFormat));
    return;
  }
  KeepAside(path, problem);
}

// Turns decoding exceptions into a false result. The assignment happens only after decoding
// succeeds, so a failed attempt leaves localDatabase_ as it was for the next one.
bool LocalBackendManager::TryDecode(const std::string& bytes, DataFormat format,
                                    std::string& problem) {
  try {
    localDatabase_ = DecodeLocalStore(bytes, format);
    return true;
  } catch (const std::exception& error) {
    problem = error.what();
    return false;
  }
}

// Catches its own failure to move the file, so start-up goes on with an empty store either way.
void LocalBackendManager::KeepAside(const std::filesystem::path& path, const std::string& problem) {
  localDatabase_.Clear();
  try {
    std::filesystem::path aside = platform::KeepAside(path);
    engine::log::Error("Local store {} cannot be decoded ({}); kept it as {} and started empty",
                       path.string(), problem, aside.string());
  } catch (const std::exception& error) {
    engine::log::Error("Local store {} cannot be decoded ({}) nor kept aside ({}); started empty",
                       path.string(), problem, error.what());
  }
}

std::shared_ptr<AbstractRemoteData> LocalBackendManager::LiveOrCopy(
    AbstractRemoteData& data) const {
  // lock() gives null for an object that no std::shared_ptr owns, such as one on the stack;
  // storing a pointer to that could dangle, so a copy is made below.
  if (auto live = data.weak_from_this().lock()) return live;
  const DataClass* dataClass = DataClass::Find(typeid(data));
  auto copy =
      std::dynamic_pointer_cast<AbstractRemoteData>(dataClass ? dataClass->Create() : nullptr);
  if (!copy)
    throw std::runtime_error(engine::TypeNameOf(data) +
                             " is neither owned by a std::shared_ptr nor a registered data class");
  // The copy holds the values of this moment; later changes to `data` reach the store only through
  // another Save.
  copy->BindFromSnapshot(data.GetSnapshot());
  copy->setReference(data.reference());
  return copy;
}

void LocalBackendManager::Save(AbstractRemoteData& data) {
  const std::string& reference = data.reference();
  if (reference.empty()) throw std::runtime_error("no reference path set for " + ShortName(data));
  EnsureLoaded();
  // The entry is replaced in memory before the file is written, so if the write throws, the new
  // entry stays and goes out with the next save that succeeds.
  localDatabase_.Set(reference, StoredEntry{LiveOrCopy(data), {}, {}});
  std::filesystem::path path = StoreFilePath();
  platform::WriteFileAtomically(path, EncodeLocalStore(localDatabase_, serializationFormat));
  engine::log::Info(path.string());
}

void LocalBackendManager::Load(AbstractRemoteData& data) {
  const std::string& reference = data.reference();
  EnsureLoaded();
  const StoredEntry* entry = localDatabase_.Find(reference);
  if (entry == nullptr) {
    engine::log::Warning("The local store holds nothing under \"{}\"; {} keeps its values",
                         reference, ShortName(data));
    return;
  }
  // An entry can exist without data, carrying only the problem that made it unreadable; the
  // caller's values are then left alone.
  if (!entry->data) {
    engine::log::Warning("The local store cannot read \"{}\" ({}); {} keeps its values", reference,
                         entry->problem, ShortName(data));
    return;
  }
  // After saving a shared object the entry is that very object, so there is nothing to bind, and
  // changes made since the save stay in place.
  if (entry->data.get() == &data) return;
  data.BindFromSnapshot(entry->data->GetSnapshot());
}

}  // namespace tw::common
