// The named-sound player: plays, stops and mutes the audio sources that content listed by name.
#pragma once

#include <functional>
#include <string>

#include "common/app/app_extension.hpp"
#include "common/data/serializable_dictionary.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/event.hpp"
#include "engine/ref.hpp"

namespace tw::common {

// Sound name to the audio source that plays it.
using SoundsDictionary = SerializableDictionary<std::string, engine::Ref<engine::AudioSource>>;

class SoundsManager : public AppExtension {
  TW_REGISTER_CLASS(SoundsManager, AppExtension)

 public:
  // Filled by the content that builds the host; code only plays what is listed.
  SoundsDictionary _audioSources;

  // Nothing to prepare: completes at once.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // Each does nothing for a name that is not in the table or whose source is gone.
  void PlaySound(const std::string& name);
  // Raised with the name of each sound PlaySound starts (muted or not), for whoever watches
  // what the game plays.
  engine::Event<const std::string&> SoundPlayed;
  void StopSound(const std::string& name);
  void MuteSound(const std::string& name);
  void UnmuteSound(const std::string& name);

 private:
  engine::AudioSource* Find(const std::string& name) const;
};

}  // namespace tw::common
