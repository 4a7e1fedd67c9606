// Reading and checking input scripts; every message says which file and which event.
#include "app/script_file.hpp"

#include <SDL_keyboard.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/database/json_document.hpp"

namespace tw::app {
namespace {

using Json = nlohmann::json;

// ReadEvent accepts a field name only if it is listed here, and ReadAction then picks a branch by
// the same name. A name added here needs its own branch there, because whatever ReadAction does
// not match is read as a screenshot.
constexpr const char* kActions[] = {"tap", "touch", "drag", "key", "screenshot", "button", "hash"};

// The type test has to come first: get<double>() throws on a string, a list or null, and a wrong
// type should become a message instead.
bool IsFiniteNumber(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

// [x, y] with two finite numbers.
std::optional<ScriptPoint> ReadPoint(const Json& value) {
  // The size is checked before value[0] and value[1] are touched, so [270] and [270, 480, 1] are
  // both refused without an out-of-range read.
  if (!value.is_array() || value.size() != 2 || !IsFiniteNumber(value[0]) ||
      !IsFiniteNumber(value[1]))
    return std::nullopt;
  return ScriptPoint{value[0].get<float>(), value[1].get<float>()};
}

// Fills `event` from its one action field; the problem when it cannot.
std::string ReadAction(const std::string& name, const Json& value, ScriptEvent& event) {
  // The messages returned from here carry no file or index; ParseScript puts those in front. An
  // empty string means success.
  if (name == "tap" || name == "touch") {
    auto point = ReadPoint(value);
    if (!point) return fmt::format("\"{}\" wants [x, y] with two numbers", name);
    event.kind = name == "tap" ? ScriptEvent::Kind::Tap : ScriptEvent::Kind::Touch;
    event.points = {*point};
    return {};
  }
  if (name == "drag") {
    if (!value.is_array() || value.size() < 2)
      return "\"drag\" wants a list of two or more points [x, y]";
    event.kind = ScriptEvent::Kind::Drag;
    for (const Json& item : value) {
      auto point = ReadPoint(item);
      if (!point) return "\"drag\" wants a list of two or more points [x, y] with two numbers each";
      // Points are appended, so `event` must arrive with an empty list, as the fresh one from
      // ParseScript does.
      event.points.push_back(*point);
    }
    return {};
  }
  if (name == "key") {
    if (!value.is_string()) return "\"key\" wants a key name such as \"Escape\"";
    event.kind = ScriptEvent::Kind::Key;
    event.key = value.get<std::string>();
    // The name is resolved while the script is being read, so a misspelt key stops the run before
    // it starts and not halfway through play.
    event.keycode = SDL_GetKeyFromName(event.key.c_str());
    if (event.keycode == SDLK_UNKNOWN) return fmt::format("\"{}\" is not a key name", event.key);
    return {};
  }
  if (name == "button") {
    if (!value.is_string() || value.get<std::string>().empty())
      return "\"button\" wants the text on a button, such as \"Shop\"";
    event.kind = ScriptEvent::Kind::Button;
    event.button = value.get<std::string>();
    return {};
  }
  if (name == "hash") {
    if (!value.is_string() || value.get<std::string>().empty())
      return "\"hash\" wants the state hash a recording wrote, such as \"0123456789abcdef\"";
    event.kind = ScriptEvent::Kind::Hash;
    // The text is kept exactly as written, with no check of length or digits. The player compares
    // whole strings, so even a difference in letter case counts as another hash.
    event.hash = value.get<std::string>();
    return {};
  }
  // Only "screenshot" is left by now, since ReadEvent has already turned away names outside
  // kActions.
  if (!value.is_string() || value.get<std::string>().empty())
    return "\"screenshot\" wants the path of a PNG file";
  event.kind = ScriptEvent::Kind::Screenshot;
  event.path = value.get<std::string>();
  return {};
}

// One event; the problem when it is not one.
std::string ReadEvent(const Json& item, double earliest, ScriptEvent& event) {
  if (!item.is_object()) return "an event is an object such as {\"t\": 1, \"tap\": [270, 480]}";
  std::string action;
  // The library keeps an object's keys sorted, so fields are visited in alphabetical order: an
  // event with "tap" written before "key" is reported as both "key" and "tap".
  for (const auto& [name, value] : item.items()) {
    if (name == "t") continue;
    if (std::find(std::begin(kActions), std::end(kActions), name) == std::end(kActions))
      return fmt::format(
          "unknown field \"{}\" (an event has \"t\" and one of tap, touch, drag, key, "
          "screenshot, button, hash)",
          name);
    if (!action.empty())
      return fmt::format("both \"{}\" and \"{}\": one action an event", action, name);
    action = name;
  }
  if (action.empty()) return "no action (tap, touch, drag, key, screenshot, button or hash)";
  // A missing "t" becomes a null pointer, so it shares one message with a "t" of the wrong type.
  const Json* t = item.contains("t") ? &item.at("t") : nullptr;
  if (!t || !IsFiniteNumber(*t)) return "\"t\" wants a number of seconds";
  event.t = t->get<double>();
  if (event.t < 0) return fmt::format("\"t\" is {}, before the run starts", event.t);
  // Equal times pass: after an event at 2, another at 2 is accepted and one at 1.5 is refused.
  if (event.t < earliest)
    return fmt::format("\"t\" is {}, before the event ahead of it at {}", event.t, earliest);
  return ReadAction(action, item.at(action), event);
}

}  // namespace

std::optional<Script> ParseScript(const std::string& text, const std::string& file,
                                  std::string& error) {
  Json root;
  try {
    root = platform::ParseWholeJson(text);
  } catch (const platform::JsonTextError& failure) {
    error = fmt::format("script {}: not JSON: {}", file, failure.what());
    return std::nullopt;
  }
  if (!root.is_array()) {
    error = fmt::format("script {}: a script is a JSON list of events", file);
    return std::nullopt;
  }
  // An empty list is a valid script with no events and a duration of 0.
  Script script{file, {}};
  double earliest = 0;
  for (size_t index = 0; index < root.size(); ++index) {
    ScriptEvent event;
    event.index = index;
    std::string problem = ReadEvent(root[index], earliest, event);
    if (!problem.empty()) {
      error = fmt::format("script {}: event {}: {}", file, index, problem);
      return std::nullopt;
    }
    // This keeps the list in time order, which the player relies on: it stops at the first event
    // not yet due, and Duration() takes the last event's time as the end.
    earliest = event.t;
    script.events.push_back(std::move(event));
  }
  return script;
}

std::optional<Script> ReadScript(const std::filesystem::path& path, std::string& error) {
  std::error_code ignored;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // Opening a directory can succeed on Linux, hence the test for a regular file; the error_code
  // overload keeps that test from throwing. An empty file sets the fail bit on `text`, not on
  // `in`, so it still goes on to ParseScript as an empty string.
  if (in && std::filesystem::is_regular_file(path, ignored)) text << in.rdbuf();
  if (!in || !std::filesystem::is_regular_file(path, ignored)) {
    error = fmt::format("script {}: cannot be read", path.string());
    return std::nullopt;
  }
  return ParseScript(text.str(), path.string(), error);
}

}  // namespace tw::app
