// The definitions registry: loading through the backend's provider, lookups by kind and by id.
#include "game/data/definitions_manager.hpp"

#include <gtest/gtest.h>

#include "definitions_fixture.hpp"
#include "engine/log.hpp"
#include "game/data/hero_skill_definition.hpp"

namespace tw::game::testing {
namespace {

using engine::log::Level;

// Answers a load with a definitions node, or fails with a given text.
class NodeProvider : public common::IDataProvider {
 public:
  // Bound as it stands when Load runs, so a test may edit it up to its call to Initialize. Left
  // alone, it is an object without a single list.
  Json node = Json::object();
  // Empty means the load succeeds; anything else makes Load fail with exactly this text and bind
  // nothing.
  std::string failWith;
  int loads = 0;

  // The tests here only load, so a save reports a failure instead of pretending to have stored
  // something.
  void Save(common::AbstractRemoteData&, common::CompleteCallback,
            common::FailedCallback onFailed) override {
    onFailed("not supported");
  }
  void Load(common::AbstractRemoteData& data, common::CompleteCallback onComplete,
            common::FailedCallback onFailed) override {
    // Counted and noted before the failure branch, so a load that fails leaves its trace too.
    ++loads;
    lastReference = data.reference();
    if (!failWith.empty()) {
      onFailed(failWith);
      // Leaving here keeps the two callbacks exclusive: a load ends in one failure or one
      // completion, and a failed one leaves the container untouched.
      return;
    }
    // Binding comes before the completion call, because whoever is told of the completion may read
    // the container at once.
    data.BindLoaded(common::SnapshotFromJson(node));
    onComplete();
  }
  std::string lastReference;
};

// A backend that is ready at once and hands out one provider whatever data it is asked for. A test
// steers a load by changing that provider's public fields before the manager asks for it.
class FakeDefinitionsBackend : public DefinitionsBackendManager {
 public:
  // Shared and created once, so the provider a test configures is the same object the manager
  // loads through.
  std::shared_ptr<NodeProvider> provider = std::make_shared<NodeProvider>();
  std::shared_ptr<common::IDataProvider> GetDataProvider(common::AbstractRemoteData&) override {
    return provider;
  }

 protected:
  void InitializeInternal() override {
    // Reports readiness within the same call, so start-up needs no update loop; nothing is called
    // when no callback was set.
    if (_onInitialized) _onInitialized();
  }
};

// Counts and a list rather than flags, so a callback that runs twice, or a completion that follows
// a failure, shows up in a test.
struct LoadResult {
  int completed = 0;
  std::vector<std::string> failures;
};

class DefinitionsManagerTest : public DefinitionsTest {
 protected:
  // The callback runs inside the base constructor while the world's build scope is still open, so
  // the backend is part of the tree before the host registers its extensions. By the time this
  // body runs the scope has closed and the host can find it.
  DefinitionsManagerTest()
      : DefinitionsTest(true, [](engine::Object& root) {
          root.CreateChild("Backend").AddComponent<FakeDefinitionsBackend>();
        }) {
    backend = host->GetExtension<FakeDefinitionsBackend>();
  }

  LoadResult Initialize() {
    LoadResult result;
    // Both callbacks hold a reference to the local result. That works because the fake provider
    // answers inside Load; one that answered later would write to a variable that is gone.
    manager->Initialize([&result] { ++result.completed; },
                        [&result](const std::string& error) { result.failures.push_back(error); });
    return result;
  }

  FakeDefinitionsBackend* backend = nullptr;
};

// Two records share id 4 and differ only in name, so a lookup shows which one it chose; id 5 is
// there to show that records after the pair are still reachable.
Json TwoHeroesWithOneId() {
  return {{"Heroes",
           {Record<HeroDefinition>({{"def_id", 4}, {"name", "first"}}),
            Record<HeroDefinition>({{"def_id", 4}, {"name", "second"}}),
            Record<HeroDefinition>({{"def_id", 5}, {"name", "third"}})}}};
}

TEST_F(DefinitionsManagerTest, DeclaresItsBackendAsDependency) {
  auto dependencies = manager->Dependencies();
  ASSERT_EQ(dependencies.size(), 1u);
  // The dependency is named by the abstract backend type, not by the fake that stands in the tree.
  EXPECT_EQ(dependencies[0].dependency, engine::TypeName<DefinitionsBackendManager>());
}

TEST_F(DefinitionsManagerTest, LoadsThroughTheBackendProviderAndFillsTheRegistry) {
  backend->provider->node = SoundDefinitions();
  // Hero_items still names "Aria", whom the replaced list lacks, and the load is expected to
  // complete all the same: a dangling reference does not stop it. The list keeps all 3 records,
  // the doubled id included.
  backend->provider->node["Heroes"] = TwoHeroesWithOneId()["Heroes"];
  LoadResult result = Initialize();
  EXPECT_EQ(result.completed, 1);
  EXPECT_TRUE(result.failures.empty());
  EXPECT_EQ(backend->provider->lastReference, DefinitionData::DocumentId());
  ASSERT_NE(manager->GetDefinitions<HeroDefinition>(), nullptr);
  EXPECT_EQ(manager->GetDefinitions<HeroDefinition>()->size(), 3u);
  ASSERT_NE(manager->definitionData(), nullptr);
}

// Without a path to the records the check still names what is missing; the exact paths come
// with the real provider (tests/app/start_up_test.cpp).
TEST_F(DefinitionsManagerTest, ALoadWithoutWhatABattleNeedsFailsNamingTheLists) {
  backend->provider->node = SoundDefinitions();
  // Three kinds of gap at once: Stages is present but empty, Waves and Chests are absent. Only the
  // first two may appear as reasons for the failure; Chests is merely logged below.
  backend->provider->node["Stages"] = Json::array();
  backend->provider->node.erase("Waves");
  backend->provider->node.erase("Chests");
  engine::log::Capture capture;
  LoadResult result = Initialize();
  EXPECT_EQ(result.completed, 0);
  ASSERT_EQ(result.failures.size(), 1u);
  // The text tells an empty list from one that was never bound, and names both in a single failure
  // rather than one failure for each list.
  EXPECT_NE(
      result.failures[0].find("lack what a battle needs: Stages (empty), Waves (left unbound)"),
      std::string::npos)
      << result.failures[0];
  // The failure also points to the command that checks a definitions file.
  EXPECT_NE(result.failures[0].find("tilewarden validate FILE"), std::string::npos);
  const std::string document = "/" + DefinitionData::DocumentId();
  EXPECT_EQ(capture.Count(Level::Error, "Data error: " + document + "/Chests: the list is missing"),
            1);
  EXPECT_EQ(capture.Count(Level::Error, "The definitions have "), 1);
  // The registry is filled all the same, for whatever may still read it.
  EXPECT_NE(manager->GetDefinitions<HeroDefinition>(), nullptr);
}

TEST_F(DefinitionsManagerTest, ALoadMissingOnlyListsABattleDoesNotReadGoesOn) {
  backend->provider->node = SoundDefinitions();
  // Shop_items is absent, yet completion is expected; the gap leaves one error in the log and
  // nothing in the failures.
  backend->provider->node.erase("Shop_items");
  engine::log::Capture capture;
  LoadResult result = Initialize();
  EXPECT_EQ(result.completed, 1);
  EXPECT_TRUE(result.failures.empty());
  EXPECT_EQ(capture.Count(Level::Error, "/Shop_items: the list is missing"), 1);
}

TEST_F(DefinitionsManagerTest, FailureTextIsPassedOnUnchangedAndTheRegistryStaysEmpty) {
  const std::string error = "Document " + DefinitionData::DocumentId() + " not found.";
  backend->provider->failWith = error;
  LoadResult result = Initialize();
  EXPECT_EQ(result.completed, 0);
  // Comparing whole vectors checks both that there was exactly one failure and that nothing was
  // added to its text.
  EXPECT_EQ(result.failures, std::vector<std::string>{error});
  EXPECT_EQ(manager->GetDefinitions<HeroDefinition>(), nullptr);
  EXPECT_EQ(manager->definitionData(), nullptr);
}

// Uses the base fixture, whose tree holds no backend, so the manager has nothing to load through
// and must say which type it misses.
TEST_F(DefinitionsTest, WithoutABackendTheLoadFailsNamingIt) {
  std::vector<std::string> failures;
  manager->Initialize([] { FAIL() << "no backend, no load"; },
                      [&](const std::string& error) { failures.push_back(error); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(engine::TypeName<DefinitionsBackendManager>()), std::string::npos);
}

TEST_F(DefinitionsTest, FirstRecordWithAnIdWins) {
  Install(TwoHeroesWithOneId());
  auto hero = manager->GetDefinition<HeroDefinition>(4);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->name, "first");
  EXPECT_EQ(manager->GetDefinition<HeroDefinition>(5)->name, "third");
  // An unknown id gives null, not a default record, so callers have to test the result.
  EXPECT_EQ(manager->GetDefinition<HeroDefinition>(6), nullptr);
  // Asked again (now through the index), the first still wins.
  EXPECT_EQ(manager->GetDefinition<HeroDefinition>(4)->name, "first");
}

TEST_F(DefinitionsTest, NothingIsFoundBeforeLoading) {
  EXPECT_EQ(manager->GetDefinitions<HeroDefinition>(), nullptr);
  EXPECT_EQ(manager->GetDefinition<HeroDefinition>(1), nullptr);
  EXPECT_EQ(manager->definitionData(), nullptr);
}

// Only Heroes is bound here. Asking for another kind, even the general Definition, gives no list,
// and id 4 is not found under HeroSkillDefinition although a hero has it.
TEST_F(DefinitionsTest, KindsMatchExactly) {
  Install(TwoHeroesWithOneId());
  EXPECT_EQ(manager->GetDefinitions<HeroSkillDefinition>(), nullptr);
  EXPECT_EQ(manager->GetDefinitions<DummyHeroDefinition>(), nullptr);
  EXPECT_EQ(manager->GetDefinitions<Definition>(), nullptr);
  EXPECT_EQ(manager->GetDefinition<HeroSkillDefinition>(4), nullptr);
}

TEST_F(DefinitionsTest, AListMissingFromTheDocumentIsNoList) {
  Install(TwoHeroesWithOneId());
  // A list that was never bound comes back as null rather than as an empty list, so a caller must
  // test the pointer before iterating.
  EXPECT_EQ(manager->GetDefinitions<EnemyDefinition>(), nullptr);
  EXPECT_EQ(manager->GetDefinition<EnemyDefinition>(1), nullptr);
}

TEST_F(DefinitionsTest, ARecordLackingAKeyLeavesItsWholeListUnbound) {
  Json lacking = Record<HeroDefinition>({{"def_id", 2}});
  // Record fills in every key, so one has to be taken out again to get an incomplete record. Hero
  // 1 is complete, but is lost together with hero 2 because the list binds as a whole.
  lacking.erase("skill_id");
  engine::log::Capture capture;
  Install({{"Heroes", {Record<HeroDefinition>({{"def_id", 1}}), lacking}},
           {"Enemies", {Record<EnemyDefinition>({{"def_id", 1}})}}});
  EXPECT_EQ(manager->GetDefinitions<HeroDefinition>(), nullptr);
  EXPECT_EQ(manager->GetDefinition<HeroDefinition>(1), nullptr);
  EXPECT_EQ(capture.Count(Level::Error, "at property Heroes"), 1);
  // Other kinds bind independently.
  EXPECT_NE(manager->GetDefinition<EnemyDefinition>(1), nullptr);
}

TEST_F(DefinitionsTest, RecordsLookUpOtherRecordsThroughTheHost) {
  Install({{"Heroes", {Record<HeroDefinition>({{"def_id", 1}})}},
           {"Enemies", {Record<EnemyDefinition>({{"def_id", 7}, {"name", "imp"}})}}});
  auto hero = manager->GetDefinition<HeroDefinition>(1);
  ASSERT_NE(hero->GetDefinition<EnemyDefinition>(7), nullptr);
  EXPECT_EQ(hero->GetDefinition<EnemyDefinition>(7)->name, "imp");
  // The pointers are equal: a record reaches the registry's own list, not a copy of it.
  EXPECT_EQ(hero->GetDefinitions<EnemyDefinition>(), manager->GetDefinitions<EnemyDefinition>());
}

// The hero is built on its own, outside any container or host. Lookups and the progress then give
// null instead of failing.
TEST(DefinitionWithoutHost, FindsNothing) {
  HeroDefinition hero;
  EXPECT_EQ(hero.GetDefinition<EnemyDefinition>(1), nullptr);
  EXPECT_EQ(hero.GetDefinitions<EnemyDefinition>(), nullptr);
  EXPECT_EQ(hero.playerProgress(), nullptr);
}

}  // namespace
}  // namespace tw::game::testing
