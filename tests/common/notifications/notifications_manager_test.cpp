// Predefined notifications: one-shot or repeating by interval, by exact key, auto-scheduled in
// list order; and the stand-in extension that says the service is missing and completes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/notifications/abstract_notifications_manager.hpp"
#include "common/notifications/local_notifications_manager.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::common::notifications_test {
namespace {

// The schedule requests a platform subclass would receive, as text.
class RecordingNotificationsManager : public AbstractNotificationsManager {
 public:
  using AbstractNotificationsManager::AutoSchedule;
  using AbstractNotificationsManager::ScheduleNotification;

  // Kept in the order of the calls, so a comparison with a list checks the order and the number of
  // requests as well as their contents.
  std::vector<std::string> requests;

  // Completes at once and leaves the failure callback unused.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)>) override {
    onComplete();
  }
  // Declaring this overload hides the base's overload that takes a Notification. The using line
  // above brings that one back, so the tests can call it and see it end up here or in the
  // repeating variant.
  void ScheduleNotification(int32_t triggerIn, const std::string& title, const std::string& message,
                            int32_t id) override {
    requests.push_back("once " + std::to_string(triggerIn) + " " + title + "/" + message + " #" +
                       std::to_string(id));
  }
  void ScheduleNotificationRepeating(int32_t triggerIn, int32_t interval, const std::string& title,
                                     const std::string& message, int32_t id) override {
    // The interval is written ahead of the trigger time and with different words, so swapped
    // arguments would show: 30 and 60 must read "every 60 from 30".
    requests.push_back("every " + std::to_string(interval) + " from " + std::to_string(triggerIn) +
                       " " + title + "/" + message + " #" + std::to_string(id));
  }
};

class NotificationsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world owns the component, so this pointer is valid until the fixture's world is
    // destroyed.
    manager = &world.CreateObject("notifications").AddComponent<RecordingNotificationsManager>();
  }
  engine::World world;
  RecordingNotificationsManager* manager = nullptr;
};

TEST(Notification, TheConstructorTakesItsArgumentsInTheDocumentedOrder) {
  // The three numbers all differ, as do the three texts, so two arguments of the same type in the
  // wrong order would fail a check below.
  Notification n("daily", true, 60, 3600, "Title", "Body", 7);
  EXPECT_EQ(n.orvantaId, "daily");
  EXPECT_TRUE(n.autoSchedule);
  EXPECT_EQ(n.triggerIn, 60);
  EXPECT_EQ(n.interval, 3600);
  EXPECT_EQ(n.title, "Title");
  EXPECT_EQ(n.message, "Body");
  EXPECT_EQ(n.id, 7);
  EXPECT_EQ(Notification(), Notification("", false, 0, 0, "", "", 0));
}

TEST_F(NotificationsManagerTest, TheIntervalChoosesBetweenOneShotAndRepeating) {
  EXPECT_TRUE(manager->notifications.empty());
  struct Case {
    int32_t interval;
    std::string expected;
  };
  // The boundary lies between 0 and 1: an interval of zero or less means one-shot, down to the
  // smallest 32-bit value, and 1 is the shortest that repeats.
  for (const Case& c : std::vector<Case>{{0, "once 5 T/M #3"},
                                         {-1, "once 5 T/M #3"},
                                         {INT32_MIN, "once 5 T/M #3"},
                                         {1, "every 1 from 5 T/M #3"},
                                         {86400, "every 86400 from 5 T/M #3"}}) {
    SCOPED_TRACE(c.interval);
    // The manager is shared by all rounds, so the previous round's request has to go before the
    // whole list is compared.
    manager->requests.clear();
    manager->ScheduleNotification(Notification("k", false, 5, c.interval, "T", "M", 3));
    EXPECT_EQ(manager->requests, std::vector<std::string>{c.expected});
  }
}

TEST_F(NotificationsManagerTest,
       APredefinedNotificationIsFoundByItsExactKeyWhateverItsAutoSchedule) {
  // "Comeback" differs in case and "comeback " in a trailing space, so neither may match. The
  // exact key stands in the first and fourth places, with different auto-schedule marks.
  manager->notifications = {Notification("comeback", false, 10, 0, "A", "a", 1),
                            Notification("Comeback", true, 20, 0, "B", "b", 2),
                            Notification("daily", true, 30, 60, "C", "c", 3),
                            Notification("comeback", true, 40, 120, "D", "d", 4),
                            Notification("comeback ", false, 50, 0, "E", "e", 5)};
  manager->SchedulePredefinedNotification("comeback");
  // Each match is scheduled, not just the first, and in list order. The interval then decides the
  // form: 0 gives the one-shot, 120 the repeating one.
  EXPECT_EQ(manager->requests,
            (std::vector<std::string>{"once 10 A/a #1", "every 120 from 40 D/d #4"}));
  manager->requests.clear();
  // An unknown key and an empty one find no entry here, and both calls pass without scheduling
  // anything.
  manager->SchedulePredefinedNotification("nothing by this key");
  manager->SchedulePredefinedNotification("");
  EXPECT_TRUE(manager->requests.empty());
}

TEST_F(NotificationsManagerTest, AutoScheduleTakesOnlyTheMarkedOnesInListOrder) {
  // Keys, trigger times and ids are all out of order among the marked entries (times 3, 2, 4), so
  // sorting by any of them would change the expected list. The unmarked "a" stands between them
  // and must be skipped.
  manager->notifications = {
      Notification("c", true, 3, 0, "C", "c", 30), Notification("a", false, 1, 0, "A", "a", 10),
      Notification("b", true, 2, 7, "B", "b", 20), Notification("d", true, 4, 0, "D", "d", 40)};
  manager->AutoSchedule();
  EXPECT_EQ(manager->requests, (std::vector<std::string>{"once 3 C/c #30", "every 7 from 2 B/b #20",
                                                         "once 4 D/d #40"}));
  manager->requests.clear();
  manager->notifications.clear();
  // An empty list is valid and schedules nothing.
  manager->AutoSchedule();
  EXPECT_TRUE(manager->requests.empty());
}

TEST(LocalNotificationsManager, InitializeWarnsThatTheServiceIsMissingAndCompletes) {
  engine::World world;
  engine::log::Capture log;
  auto& manager = world.CreateObject("notifications").AddComponent<LocalNotificationsManager>();
  // Counters and not flags, so that completing twice would fail the test too.
  int completed = 0, failed = 0;
  manager.Initialize([&] { ++completed; }, [&](const std::string&) { ++failed; });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
  // Comparing the full list means that one warning is expected and a second one would fail.
  EXPECT_EQ(log.Texts(engine::log::Level::Warning),
            std::vector<std::string>{std::string(LocalNotificationsManager::kNotInstalledWarning)});
  EXPECT_TRUE(log.Texts(engine::log::Level::Error).empty());
}

}  // namespace
}  // namespace tw::common::notifications_test
