// The player's preferences that outlive a launch (sound muted, play speed), in a small JSON file
// of their own in the data folder, apart from the saved game.
#pragma once

#include <filesystem>
#include <optional>

namespace tw::engine {
class World;
}

namespace tw::common {

class PlayerPreferences {
 public:
  static constexpr const char* kFileName = "preferences.json";
  // The play speeds a preference may hold, as the battle takes them.
  static constexpr float kLowestSpeed = 1;
  static constexpr float kHighestSpeed = 10;

  // The preferences of `world`, read from the data folder the first time they are asked for.
  static PlayerPreferences& Of(engine::World& world);

  // A file that is missing means the defaults. One that cannot be used (not JSON, a value of the
  // wrong kind or out of range) is reported in an error line naming the file and the key, kept
  // aside under a new name, and the defaults are used.
  bool muted();
  // Empty until the player has chosen one.
  std::optional<float> playSpeed();

  // Each writes the whole file at once (atomically); a failure is logged and the choice still
  // holds for this launch.
  void SetMuted(bool muted);
  void SetPlaySpeed(float speed);

  // The data folder's file.
  static std::filesystem::path FilePath();

 private:
  void EnsureRead();
  void Write() const;

  bool read_ = false;
  bool muted_ = false;
  std::optional<float> playSpeed_;
};

}  // namespace tw::common
