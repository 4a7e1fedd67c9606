// Sound through the dummy audio driver: clips loaded once by name, voices that know when their
// channel has moved on, sources that play, stop, loop and mute, and files that cannot be read.
#include "engine/audio/audio.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_source.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"
#include "support/scratch_dir.hpp"

namespace tw::engine {
namespace {

// A 16-bit mono 44.1 kHz WAV file of a quiet square wave lasting `seconds`.
std::string WavFile(float seconds) {
  constexpr uint32_t kRate = 44100;
  // The cast drops any part of a frame, so half a second gives 22050 frames.
  auto frames = static_cast<uint32_t>(seconds * kRate);
  std::string bytes;
  // Writes the low byte first whatever the host's byte order, as WAV needs: put(44100, 4) is
  // 0xAC44 and appends 44 AC 00 00.
  auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  bytes += "RIFF";
  // The RIFF size counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for
  // the data chunk's header and 2 per frame. Half a second gives 36 + 44100 = 44136.
  put(36 + frames * 2, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kRate, 4);
  // Bytes per second, then bytes per frame, then bits per sample; the three must agree with the
  // rate and the single 16-bit channel above.
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  bytes += "data";
  put(frames * 2, 4);
  // The sign flips every 50 frames, so a full wave takes 100 frames, or 441 Hz. The cast turns
  // -2000 into its two's complement 63536, whose low two bytes put can write.
  for (uint32_t i = 0; i < frames; ++i) put((i / 50) % 2 ? 2000 : static_cast<uint16_t>(-2000), 2);
  return bytes;
}

class AudioTest : public ::testing::Test {
 protected:
  // The broken file opens with the right four letters but has no valid chunks after them, so it is
  // found on disk and still cannot be decoded.
  void SetUp() override {
    folder.Write("sounds/beep.wav", WavFile(0.5f));
    folder.Write("sounds/tick.wav", WavFile(0.02f));
    folder.Write("sounds/broken.wav", "RIFF this is not a sound");
    Resources::SetRoot(folder.path());
  }

  // Waits for the mixer's own thread to finish a short sound; generous, as the machine may be
  // busy, and not a measure of speed.
  static bool BecomesTrue(const std::function<bool()>& condition) {
    // A steady clock, so that a change of the system time can neither cut the wait short nor
    // stretch it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // Each call makes a new object, so two sources can share one clip name. The source belongs to
  // the world, and nothing plays until the test calls Play.
  AudioSource& Source(const std::string& clip, bool loop = false) {
    auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
  }

  // The order matters: audio is obtained from world, so world must come first, and the folder
  // outlives them both because members are destroyed in reverse.
  platform::testing::ScratchDir folder;
  World world;
  Audio& audio = Audio::Of(world);
  log::Capture log;
};

TEST_F(AudioTest, AClipIsLoadedOnceAndKept) {
  const AudioClip* clip = audio.Clip("sounds/beep.wav");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(audio.isOpen());
  EXPECT_EQ(clip->name(), "sounds/beep.wav");
  EXPECT_NEAR(clip->seconds(), 0.5f, 0.01f);
  // The same pointer, not just an equal clip, shows that the second request did not load the file
  // again.
  EXPECT_EQ(audio.Clip("sounds/beep.wav"), clip);
  EXPECT_NE(audio.Clip("sounds/tick.wav"), clip);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioTest, AFileThatCannotBeReadIsOneErrorNamingItThenSilence) {
  for (const char* name : {"sounds/missing.wav", "sounds/broken.wav"}) {
    SCOPED_TRACE(name);
    // Each name must account for its own error, so the lines left by the one before are dropped.
    log.Clear();
    AudioSource& source = Source(name);
    EXPECT_EQ(audio.Clip(name), nullptr);
    source.Play();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // One direct request and two plays ask for the same bad file, yet only one error may be
    // logged.
    ASSERT_EQ(log.Texts(log::Level::Error).size(), 1u);
    EXPECT_EQ(log.Count(log::Level::Error, (folder.path() / name).string()), 1);
  }
}

TEST_F(AudioTest, ASourcePlaysStopsAndRestarts) {
  AudioSource& source = Source("sounds/beep.wav");
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  source.Play();  // a restart, not a second sound
  EXPECT_TRUE(source.isPlaying());
  // With -1 the mixer counts the channels in use; a restart that left the earlier voice running
  // would give 2.
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioTest, AShortSoundEndsWhileALoopGoesOn) {
  AudioSource& once = Source("sounds/tick.wav");
  AudioSource& looped = Source("sounds/tick.wav", true);
  once.Play();
  looped.Play();
  // Both sources use the same 0.02 second clip, so by the time this one has ended the other must
  // have started over to be still playing.
  EXPECT_TRUE(BecomesTrue([&] { return !once.isPlaying(); }));
  EXPECT_TRUE(looped.isPlaying());
}

TEST_F(AudioTest, AVoiceWhoseChannelWasReusedNoLongerPlays) {
  const AudioClip* clip = audio.Clip("sounds/beep.wav");
  ASSERT_TRUE(clip);
  Voice first = audio.Play(*clip, 1, false);
  audio.Stop(first);
  Voice second = audio.Play(*clip, 1, false);
  // The rest proves something only if the second sound took over the first one's channel, so the
  // test ends here if it did not.
  ASSERT_EQ(second.channel, first.channel);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.Stop(first);  // stale: leaves the new sound alone
  EXPECT_TRUE(audio.IsPlaying(second));
}

TEST_F(AudioTest, MutingSilencesAPlayingSoundAndUnmutingRestoresItsVolume) {
  AudioSource& source = Source("sounds/beep.wav", true);
  source.SetVolume(0.5f);
  source.Play();
  // The source's voice is the only one playing.
  auto volumeOfPlaying = [] {
    // An argument of -1 makes both mixer calls below queries: they return the channel count and
    // the volume without changing them.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
      if (Mix_Playing(channel)) return Mix_Volume(channel, -1);
    return -1;
  };
  // MIX_MAX_VOLUME is 128, so a source volume of 0.5 must reach the channel as 64.
  EXPECT_EQ(volumeOfPlaying(), MIX_MAX_VOLUME / 2);
  source.SetMute(true);
  EXPECT_TRUE(source.mute());
  // Muting only takes the volume to 0; the sound keeps its channel, so unmuting can bring it back.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(volumeOfPlaying(), 0);
  source.SetMute(false);
  EXPECT_EQ(volumeOfPlaying(), MIX_MAX_VOLUME / 2);
  // Played while muted: silent from the start.
  source.SetMute(true);
  source.Play();
  EXPECT_EQ(volumeOfPlaying(), 0);
}

TEST_F(AudioTest, VolumeIsKeptWithinZeroAndOne) {
  AudioSource& source = Source("sounds/beep.wav");
  // Pairs of the volume asked for and the volume kept: -1 rises to 0 and 3 falls to 1, while
  // values in range come back exactly.
  const float volumes[][2] = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}};
  for (auto [asked, kept] : volumes) {
    source.SetVolume(asked);
    EXPECT_EQ(source.volume(), kept) << asked;
  }
}

TEST_F(AudioTest, ASourceThatIsDisabledOrDestroyedStopsItsSound) {
  // Both sounds loop, so neither can end by itself and pass for one that was stopped.
  AudioSource& disabled = Source("sounds/beep.wav", true);
  AudioSource& destroyed = Source("sounds/beep.wav", true);
  disabled.Play();
  destroyed.Play();
  ASSERT_EQ(Mix_Playing(-1), 2);
  disabled.SetEnabled(false);
  EXPECT_FALSE(disabled.isPlaying());
  world.Destroy(destroyed.object());
  // Destroy is only a request; the step carries it out, and the sound has to stop with its source.
  world.Step();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(AudioWithoutDevice, OneWarningThenSilenceButMissingFilesAreStillNamed) {
  // Only this test's world uses audio, so SDL picks the driver afresh.
  std::optional<std::string> saved;
  // Copied into a string because the setenv below may invalidate the pointer that getenv returned.
  if (const char* driver = std::getenv("SDL_AUDIODRIVER")) saved = driver;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::testing::ScratchDir folder;
  folder.Write("sounds/beep.wav", WavFile(0.1f));
  {
    log::Capture log;
    World world;
    Resources::SetRoot(folder.path());
    Audio& audio = Audio::Of(world);
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.Open());
    // The file exists, so the null clip comes from the missing device and must not be logged as a
    // file error.
    EXPECT_EQ(audio.Clip("sounds/beep.wav"), nullptr);
    auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
    source.clip = "sounds/beep.wav";
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // Two failed opens, a clip request and a play share this single warning.
    EXPECT_EQ(log.Texts(log::Level::Warning).size(), 1u);
    EXPECT_TRUE(log.Texts(log::Level::Error).empty());
    EXPECT_EQ(audio.Clip("sounds/missing.wav"), nullptr);
    EXPECT_EQ(log.Count(log::Level::Error, "sounds/missing.wav"), 1);
  }
  // Puts the environment back for whatever runs later in this process, after the block above has
  // ended the world that used the false driver.
  if (saved)
    setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tw::engine
