// Named sounds looked up in the content's table; unknown names are ignored.
#include "common/sounds/sounds_manager.hpp"

namespace tw::common {

void SoundsManager::Initialize(std::function<void()> onComplete,
                               std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  // Runs before Initialize returns, so the caller must be ready for its continuation by then; an
  // empty function would throw.
  onComplete();
}

// An unlisted name and a listed source that is gone both come back as null, so callers need one
// check.
engine::AudioSource* SoundsManager::Find(const std::string& name) const {
  const engine::Ref<engine::AudioSource>* source = _audioSources.Find(name);
  return source ? source->get() : nullptr;
}

void SoundsManager::PlaySound(const std::string& name) {
  engine::AudioSource* source = Find(name);
  if (!source) return;
  source->Play();
  // Raised after Play, so listeners run once the source was told to start.
  SoundPlayed.Invoke(name);
}

void SoundsManager::StopSound(const std::string& name) {
  if (engine::AudioSource* source = Find(name)) source->Stop();
}

void SoundsManager::MuteSound(const std::string& name) {
  if (engine::AudioSource* source = Find(name)) source->SetMute(true);
}

void SoundsManager::UnmuteSound(const std::string& name) {
  if (engine::AudioSource* source = Find(name)) source->SetMute(false);
}

}  // namespace tw::common
