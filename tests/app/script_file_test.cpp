// Reading input scripts: a good file with every kind of event, and the mistakes a script writer
// makes, each named with the file and the event's index.
#include "app/script_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/scratch_dir.hpp"

namespace tw::app {
namespace {

// One event of each kind except hash goes through a single parse, so the checks also show that the
// events keep the order of the list. Two events share t = 1: equal times are accepted, and only a
// step back in time is refused, as the DecreasingTime case below shows.
TEST(ScriptFileTest, AGoodScriptHasItsEventsInOrder) {
  std::string error;
  auto script = ParseScript(R"([
      {"t": 0.5, "tap": [270, 695]},
      {"t": 1, "drag": [[10, 20], [30.5, 40], [50, 60]]},
      {"t": 1, "key": "Escape"},
      {"t": 2.25, "screenshot": "shot.png"},
      {"t": 3, "button": "+1"},
      {"t": 3.5, "touch": [100.5, 800]}])",
                            "play.json", error);
  ASSERT_TRUE(script) << error;
  // An ASSERT rather than an EXPECT, because the lines below index up to events[5]; with a shorter
  // list they would read past its end. The point counts are asserted first for the same reason.
  ASSERT_EQ(script->events.size(), 6u);
  const auto& tap = script->events[0];
  EXPECT_EQ(tap.kind, ScriptEvent::Kind::Tap);
  EXPECT_DOUBLE_EQ(tap.t, 0.5);
  ASSERT_EQ(tap.points.size(), 1u);
  EXPECT_FLOAT_EQ(tap.points[0].x, 270);
  EXPECT_FLOAT_EQ(tap.points[0].y, 695);
  const auto& drag = script->events[1];
  EXPECT_EQ(drag.kind, ScriptEvent::Kind::Drag);
  ASSERT_EQ(drag.points.size(), 3u);
  EXPECT_FLOAT_EQ(drag.points[1].x, 30.5f);
  EXPECT_FLOAT_EQ(drag.points[2].y, 60);
  const auto& key = script->events[2];
  EXPECT_EQ(key.kind, ScriptEvent::Kind::Key);
  EXPECT_EQ(key.key, "Escape");
  // Parsing also turns the key's name into a code. Only a non-zero one is asked for, so the test
  // is not tied to a particular number.
  EXPECT_NE(key.keycode, 0);
  EXPECT_EQ(script->events[3].kind, ScriptEvent::Kind::Screenshot);
  EXPECT_EQ(script->events[3].path, "shot.png");
  EXPECT_EQ(script->events[4].kind, ScriptEvent::Kind::Button);
  EXPECT_EQ(script->events[4].button, "+1");
  // The index is the event's place in the list counted from 0, the same count the "event N" of the
  // error messages uses.
  EXPECT_EQ(script->events[4].index, 4u);
  const auto& touch = script->events[5];
  EXPECT_EQ(touch.kind, ScriptEvent::Kind::Touch);
  ASSERT_EQ(touch.points.size(), 1u);
  EXPECT_FLOAT_EQ(touch.points[0].x, 100.5f);
  EXPECT_FLOAT_EQ(touch.points[0].y, 800);
  // The duration is the time of the last event, measured from the start of the run: 3.5 here, not
  // the 3.0 between the first event and the last, nor the sum of the times.
  EXPECT_DOUBLE_EQ(script->Duration(), 3.5);
}

// A script without events is still a result: callers tell a refused script by the missing value,
// not by an empty event list.
TEST(ScriptFileTest, AnEmptyListIsAScriptWithoutEvents) {
  std::string error;
  auto script = ParseScript("[]", "empty.json", error);
  ASSERT_TRUE(script) << error;
  EXPECT_TRUE(script->events.empty());
}

struct BadScript {
  // Becomes the last part of the test's name, so it has to be unique among the cases and made of
  // letters and digits.
  const char* name;
  // Ends at its first NUL, so a script with a NUL byte inside cannot be a case here;
  // BytesAfterTheListAreRefused builds its own string for that.
  const char* text;
  const char* message;  // the whole error, after "script bad.json: "
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// The error is compared whole, so rewording a message in the parser means changing its case below
// as well.
TEST_P(BadScriptTest, IsRefusedNamingTheFileAndTheEvent) {
  std::string error;
  EXPECT_FALSE(ParseScript(GetParam().text, "bad.json", error));
  EXPECT_EQ(error, std::string("script bad.json: ") + GetParam().message);
}

// Each case holds one mistake, and its message gives the event's index from 0: in UnknownEvent the
// first event is good, so the error says event 1. Where two actions clash, the message names them
// in alphabetical order, not as written: TouchAndTap has "touch" first but expects "tap" and
// "touch". NotJson is 9 characters long, so the input ends at column 10.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadScriptTest,
    ::testing::Values(
        BadScript{"NotJson", "[{\"t\": 1,",
                  "not JSON: parse error at line 1, column 10: syntax error while parsing object "
                  "key - unexpected end of input; expected string literal"},
        BadScript{"NotAList", "{\"t\": 1, \"tap\": [1, 2]}", "a script is a JSON list of events"},
        BadScript{"NotAnObject", "[[1, 2]]",
                  "event 0: an event is an object such as {\"t\": 1, \"tap\": [270, 480]}"},
        BadScript{"UnknownEvent", R"([{"t": 0, "tap": [1, 2]}, {"t": 1, "swipe": [1, 2]}])",
                  "event 1: unknown field \"swipe\" (an event has \"t\" and one of tap, touch, "
                  "drag, key, screenshot, button, hash)"},
        BadScript{"NoAction", R"([{"t": 1}])",
                  "event 0: no action (tap, touch, drag, key, screenshot, button or hash)"},
        BadScript{"TwoActions", R"([{"t": 1, "tap": [1, 2], "key": "A"}])",
                  "event 0: both \"key\" and \"tap\": one action an event"},
        BadScript{"NoTime", R"([{"tap": [1, 2]}])", "event 0: \"t\" wants a number of seconds"},
        BadScript{"TimeAsText", R"([{"t": "1", "tap": [1, 2]}])",
                  "event 0: \"t\" wants a number of seconds"},
        BadScript{"NegativeTime", R"([{"t": -1, "tap": [1, 2]}])",
                  "event 0: \"t\" is -1, before the run starts"},
        BadScript{"DecreasingTime", R"([{"t": 2, "tap": [1, 2]}, {"t": 1.5, "tap": [1, 2]}])",
                  "event 1: \"t\" is 1.5, before the event ahead of it at 2"},
        BadScript{"TapCoordinatesAsText", R"([{"t": 1, "tap": ["1", 2]}])",
                  "event 0: \"tap\" wants [x, y] with two numbers"},
        BadScript{"TapWithThreeNumbers", R"([{"t": 1, "tap": [1, 2, 3]}])",
                  "event 0: \"tap\" wants [x, y] with two numbers"},
        BadScript{"TouchOfOneNumber", R"([{"t": 1, "touch": [1]}])",
                  "event 0: \"touch\" wants [x, y] with two numbers"},
        BadScript{"TouchAndTap", R"([{"t": 1, "touch": [1, 2], "tap": [1, 2]}])",
                  "event 0: both \"tap\" and \"touch\": one action an event"},
        BadScript{"DragOfOnePoint", R"([{"t": 1, "drag": [[1, 2]]}])",
                  "event 0: \"drag\" wants a list of two or more points [x, y]"},
        BadScript{"DragWithABadPoint", R"([{"t": 1, "drag": [[1, 2], [3, null]]}])",
                  "event 0: \"drag\" wants a list of two or more points [x, y] with two numbers "
                  "each"},
        BadScript{"UnknownKey", R"([{"t": 1, "key": "NoSuchKey"}])",
                  "event 0: \"NoSuchKey\" is not a key name"},
        BadScript{"KeyAsNumber", R"([{"t": 1, "key": 27}])",
                  "event 0: \"key\" wants a key name such as \"Escape\""},
        BadScript{"ScreenshotWithoutPath", R"([{"t": 1, "screenshot": ""}])",
                  "event 0: \"screenshot\" wants the path of a PNG file"},
        BadScript{"ButtonWithoutText", R"([{"t": 1, "button": ""}])",
                  "event 0: \"button\" wants the text on a button, such as \"Shop\""},
        BadScript{"ButtonAsNumber", R"([{"t": 1, "button": 1}])",
                  "event 0: \"button\" wants the text on a button, such as \"Shop\""},
        BadScript{"HashAsNumber", R"([{"t": 1, "hash": 12}])",
                  "event 0: \"hash\" wants the state hash a recording wrote, such as "
                  "\"0123456789abcdef\""},
        BadScript{"EmptyHash", R"([{"t": 1, "hash": ""}])",
                  "event 0: \"hash\" wants the state hash a recording wrote, such as "
                  "\"0123456789abcdef\""}),
    [](const ::testing::TestParamInfo<BadScript>& param) { return std::string(param.param.name); });

TEST(ScriptFileTest, AFileThatCannotBeReadIsNamed) {
  platform::testing::ScratchDir dir;
  std::string error;
  auto missing = dir.path() / "missing.json";
  EXPECT_FALSE(ReadScript(missing, error));
  EXPECT_EQ(error, "script " + missing.string() + ": cannot be read");
  // A directory exists but has no text to read, so it must give the same error as a missing file.
  // The exact comparison also shows that the second call replaces the error left by the first.
  EXPECT_FALSE(ReadScript(dir.path(), error));
  EXPECT_EQ(error, "script " + dir.path().string() + ": cannot be read");
}

TEST(ScriptFileTest, AFileIsReadWhole) {
  platform::testing::ScratchDir dir;
  auto file = dir.path() / "play.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before ReadScript opens it.
  std::ofstream(file) << R"([{"t": 1, "key": "Escape"}])";
  std::string error;
  auto script = ReadScript(file, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->file, file.string());
  EXPECT_EQ(script->events.size(), 1u);
}

TEST(ScriptFileTest, BytesAfterTheListAreRefused) {
  std::string error;
  // The length is given because the string would otherwise stop at the NUL, leaving a valid
  // script. The list takes 27 bytes, the NUL is the 28th, which is the column in the error, and
  // the 10 bytes of the second list make 38. A change to the text needs both numbers worked out
  // again.
  const std::string text("[{\"t\": 1, \"key\": \"Escape\"}]\0[{\"t\": 2}]", 38);
  EXPECT_FALSE(ParseScript(text, "bad.json", error));
  EXPECT_EQ(error, "script bad.json: not JSON: a NUL byte at line 1, column 28 is not JSON text");
}

}  // namespace
}  // namespace tw::app
