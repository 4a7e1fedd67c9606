// The named-sound player over the shipped sounds: each operation reaches only the named source,
// and names that are not in the table, or whose source is gone, are ignored.
#include "common/sounds/sounds_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

// Plays, stops and mutes sounds by name in a real engine world, with two looping sources, so that
// a call landing on the wrong one shows up. SetUp puts the manager on a host object, gives each
// source a child of its own, and fills the manager's table directly. The captured log lets the
// tests require that ignored names leave no message. The last test stands apart from the fixture
// and loads the shipped .wav files, holding them to limits of length and size.
class SoundsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root comes first because the clip paths below are relative to the content folder.
    engine::Resources::SetRoot(build::kContentDir);
    engine::Object& host = world.CreateObject("host");
    sounds = &host.AddComponent<SoundsManager>();
    coin = &AddSource(host, "coin", "sounds/coin.wav");
    laser = &AddSource(host, "laser", "sounds/laser.wav");
  }

  // The name is both the child's name and the key in the manager's table. The table takes a
  // pointer to a component that the world owns.
  engine::AudioSource& AddSource(engine::Object& host, const std::string& name,
                                 const std::string& clip) {
    auto& source = host.CreateChild(name).AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = true;  // stays playing for as long as the test looks
    sounds->_audioSources.Set(name, &source);
    return source;
  }

  engine::World world;
  engine::log::Capture log;
  // These pointers lead into the world. A test that destroys one of the objects must not read its
  // pointer afterwards.
  SoundsManager* sounds = nullptr;
  engine::AudioSource* coin = nullptr;
  engine::AudioSource* laser = nullptr;
};

TEST_F(SoundsManagerTest, InitializeCompletesAtOnce) {
  int completed = 0, failed = 0;
  // The counts are read with no frame in between, so a completion put off to a later frame would
  // fail.
  sounds->Initialize([&] { ++completed; }, [&](const std::string&) { ++failed; });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(SoundsManagerTest, EachOperationReachesOnlyTheNamedSource) {
  sounds->PlaySound("coin");
  EXPECT_TRUE(coin->isPlaying());
  EXPECT_FALSE(laser->isPlaying());
  sounds->MuteSound("coin");
  EXPECT_TRUE(coin->mute());
  EXPECT_FALSE(laser->mute());
  // The laser starts now so that stopping the coin has a playing neighbour to leave alone.
  sounds->PlaySound("laser");
  sounds->UnmuteSound("coin");
  EXPECT_FALSE(coin->mute());
  sounds->StopSound("coin");
  EXPECT_FALSE(coin->isPlaying());
  EXPECT_TRUE(laser->isPlaying());
  EXPECT_TRUE(log.lines().empty());
}

// Watchers hear of every sound started, muted or not, and of nothing else.
TEST_F(SoundsManagerTest, EachSoundStartedIsRaisedByName) {
  std::vector<std::string> played;
  sounds->SoundPlayed.Add([&](const std::string& name) { played.push_back(name); });
  sounds->PlaySound("coin");
  sounds->MuteSound("laser");
  sounds->PlaySound("laser");
  sounds->PlaySound("no such sound");
  sounds->StopSound("coin");
  sounds->PlaySound("coin");
  // Four calls to PlaySound give three names: the unknown one is not raised, and the stop and the
  // mute add nothing.
  EXPECT_EQ(played, (std::vector<std::string>{"coin", "laser", "coin"}));
  EXPECT_TRUE(laser->isPlaying()) << "a muted source still plays, silently";
}

TEST_F(SoundsManagerTest, NamesNotInTheTableOrWithoutASourceAreIgnored) {
  // The two sources start in opposite states. A stray stop or mute would show on the coin, a stray
  // play or unmute on the laser.
  sounds->PlaySound("coin");
  sounds->MuteSound("laser");
  sounds->_audioSources.Set("gone", nullptr);
  // "Coin" shows that case matters, and "gone" is a listed name with a null source.
  for (const char* name : {"", "Coin", "no such sound", "gone"}) {
    SCOPED_TRACE(name);
    sounds->PlaySound(name);
    sounds->StopSound(name);
    sounds->MuteSound(name);
    sounds->UnmuteSound(name);
    EXPECT_TRUE(coin->isPlaying());
    EXPECT_FALSE(coin->mute());
    EXPECT_FALSE(laser->isPlaying());
    EXPECT_TRUE(laser->mute());
  }
  // A listed source that was destroyed reads as none.
  world.Destroy(coin->object());
  // After this frame the coin is used by name only; its pointer is no longer read.
  world.Step();
  sounds->PlaySound("coin");
  sounds->StopSound("coin");
  sounds->MuteSound("coin");
  sounds->UnmuteSound("coin");
  EXPECT_TRUE(log.lines().empty());
}

TEST(ShippedSounds, EveryOneLoadsAndStaysSmall) {
  engine::World world;
  engine::log::Capture log;
  engine::Resources::SetRoot(build::kContentDir);
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::Path("sounds"))) {
    if (entry.path().extension() != ".wav") continue;
    ++found;
    SCOPED_TRACE(entry.path().filename().string());
    const engine::AudioClip* clip = engine::Audio::Of(world).Clip(entry.path().string());
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->seconds(), 0.01f);
    EXPECT_LT(clip->seconds(), 0.7f);
    EXPECT_LT(entry.file_size(), 60u * 1024);
  }
  // Without a lower bound the loop would pass on a folder that holds no sounds.
  EXPECT_GE(found, 11);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace tw::common
