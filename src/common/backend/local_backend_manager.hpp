// The local backend: keeps every saved data object in one store file in the application's
// private storage.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/backend/abstract_backend_manager.hpp"
#include "common/backend/local_store_file.hpp"

namespace tw::common {

class LocalBackendManager : public AbstractBackendManager {
  TW_REGISTER_CLASS(LocalBackendManager, AbstractBackendManager)

 public:
  // Settings, set with the content.
  DataFormat serializationFormat = DataFormat::Binary;
  std::string filePath = "LocalBackendManager";

  // A new provider for each call.
  std::shared_ptr<IDataProvider> GetDataProvider(AbstractRemoteData& data) override;

  // Stores `data` under its reference and rewrites the whole store file. An object owned by a
  // std::shared_ptr is kept live, so a later save writes its then current state; any other
  // object is stored as a copy of its state now, since the store must never outlive what it
  // holds. Throws with the reason when the file cannot be written; the store in memory keeps
  // the new entry.
  void Save(AbstractRemoteData& data);

  // Copies the stored object's public fields into `data`. A reference the store does not hold
  // (or holds unreadably) leaves `data` unchanged and logs a warning.
  void Load(AbstractRemoteData& data);

  // The private data folder, then filePath + ".data".
  std::filesystem::path StoreFilePath() const;
  const LocalDatabase& localDatabase() const { return localDatabase_; }

 protected:
  // Reads the store file when there is one. A file that cannot be decoded is kept aside under a
  // new name, and the store starts empty.
  void InitializeInternal() override;

 private:
  // The file is read once, at initialisation or at the first save or load before it, so that a
  // save never replaces a store that was not read.
  void EnsureLoaded();
  void ReadStoreFile(const std::filesystem::path& path);
  bool TryDecode(const std::string& bytes, DataFormat format, std::string& problem);
  void KeepAside(const std::filesystem::path& path, const std::string& problem);
  std::shared_ptr<AbstractRemoteData> LiveOrCopy(AbstractRemoteData& data) const;

  LocalDatabase localDatabase_;
  bool loaded_ = false;
};

}  // namespace tw::common
