// Reading, checking and atomically rewriting the preferences file.
#include "common/preferences/player_preferences.hpp"

#include <fmt/format.h>

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tw::common {
namespace {

// Holds the two preferences in memory, filled from the JSON file by the first getter or setter
// called, and rewrites the whole file on each set. Setters must read first too: Write stores both
// values, so setting one before reading would replace the other with its default. Parse and write
// failures end in an error line and do not reach the caller.
constexpr const char* kMutedKey = "muted";
constexpr const char* kPlaySpeedKey = "play_speed";

struct ReadPreferencesValues {
  bool muted = false;
  std::optional<float> playSpeed;
};

// The values of the file's text; throws std::runtime_error naming what is wrong.
ReadPreferencesValues ParsePreferences(const std::string& text) {
  // With exceptions turned off by the last argument, malformed text comes back as a discarded
  // value.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) throw std::runtime_error("it is not JSON");
  if (!root.is_object()) throw std::runtime_error("it is not a JSON object");
  // A key that is absent keeps its default here, and unknown keys are ignored.
  ReadPreferencesValues values;
  if (auto muted = root.find(kMutedKey); muted != root.end()) {
    if (!muted->is_boolean())
      throw std::runtime_error(fmt::format("\"{}\" must be true or false", kMutedKey));
    values.muted = muted->get<bool>();
  }
  if (auto speed = root.find(kPlaySpeedKey); speed != root.end()) {
    // A value that is not a number stands as 0, since get<double> would throw the library's own
    // error instead of the text below.
    double value = speed->is_number() ? speed->get<double>() : 0;
    // Checked as a double, before narrowing: 10.0000001 is refused, though as a float it would
    // round to 10. Both limits themselves pass.
    if (!speed->is_number() || !(value >= PlayerPreferences::kLowestSpeed) ||
        !(value <= PlayerPreferences::kHighestSpeed))
      throw std::runtime_error(fmt::format("\"{}\" must be a number from {} to {}", kPlaySpeedKey,
                                           PlayerPreferences::kLowestSpeed,
                                           PlayerPreferences::kHighestSpeed));
    values.playSpeed = static_cast<float>(value);
  }
  return values;
}

}  // namespace

PlayerPreferences& PlayerPreferences::Of(engine::World& world) {
  return world.services().Get<PlayerPreferences>();
}

std::filesystem::path PlayerPreferences::FilePath() {
  return engine::Application::PersistentDataPath() / kFileName;
}

void PlayerPreferences::EnsureRead() {
  if (read_) return;
  // Set before the attempt, so a file that fails is not read and reported again on each call.
  read_ = true;
  std::filesystem::path path = FilePath();
  std::error_code missing;
  // The overload with an error code does not throw; a check that fails counts as a missing file.
  if (!std::filesystem::exists(path, missing)) return;
  try {
    // Parsed into a local first, so a bad file changes nothing: with "muted" true and "play_speed"
    // 50, muted stays false.
    ReadPreferencesValues values = ParsePreferences(platform::ReadWholeFile(path));
    muted_ = values.muted;
    playSpeed_ = values.playSpeed;
  } catch (const std::exception& error) {
    try {
      std::filesystem::path aside = platform::KeepAside(path);
      engine::log::Error(
          "Preferences file {} cannot be used ({}); kept it as {} and using the "
          "defaults",
          path.string(), error.what(), aside.string());
    } catch (const std::exception& asideError) {
      engine::log::Error(
          "Preferences file {} cannot be used ({}) nor kept aside ({}); using the defaults",
          path.string(), error.what(), asideError.what());
    }
  }
}

bool PlayerPreferences::muted() {
  EnsureRead();
  return muted_;
}

std::optional<float> PlayerPreferences::playSpeed() {
  EnsureRead();
  return playSpeed_;
}

void PlayerPreferences::SetMuted(bool muted) {
  EnsureRead();
  muted_ = muted;
  Write();
}

void PlayerPreferences::SetPlaySpeed(float speed) {
  EnsureRead();
  playSpeed_ = speed;
  Write();
}

void PlayerPreferences::Write() const {
  // The ordered variant writes keys in the order they are set. Starting from an empty object drops
  // any other key the old file had.
  nlohmann::ordered_json root;
  root[kMutedKey] = muted_;
  // Left out until chosen, so that the next launch reads it back as empty.
  if (playSpeed_) root[kPlaySpeedKey] = *playSpeed_;
  try {
    platform::WriteFileAtomically(FilePath(), root.dump(2) + "\n");
  } catch (const std::exception& error) {
    engine::log::Error("Could not write the preferences: {}", error.what());
  }
}

}  // namespace tw::common
