// Fuzz target for the event sender's send loop: any answers (status, headers, body, or a
// transport error, given at once or later) to a run of events, through the message-handler
// chain's seam. The loop never stops early: every event is posted once, in order, every
// failure is logged once, and the queue ends empty and idle.
//
// The input is one answer per event, separated by "\n===\n"; each answer is a first line
// "now|later STATUS" or "now|later error TEXT", then header lines up to an empty line, then the
// body.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/event_tracking/basic_auth_handler.hpp"
#include "common/event_tracking/dwh_service.hpp"
#include "common/event_tracking/login_event.hpp"
#include "fuzz_support.hpp"

namespace {

struct ScriptedAnswer {
  bool atOnce = false;
  tw::platform::HttpResponse response;
};

// Never fails: whatever does not read as a number or a mode falls back to something usable.
ScriptedAnswer ReadAnswer(std::string_view text) {
  ScriptedAnswer answer;
  size_t lineEnd = text.find('\n');
  std::string_view first = text.substr(0, lineEnd);
  text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
  answer.atOnce = first.starts_with("now");
  size_t space = first.find(' ');
  std::string_view rest = space == std::string_view::npos ? first : first.substr(space + 1);
  if (rest.starts_with("error")) {
    answer.response.error = rest.size() > 6 ? std::string(rest.substr(6)) : "broken";
  } else {
    int status = 0;
    for (char c : rest.substr(0, 4)) {
      if (c < '0' || c > '9') break;
      status = status * 10 + (c - '0');
    }
    answer.response.status = status;
  }
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) break;
    size_t colon = line.find(':');
    answer.response.headers.push_back(
        {std::string(line.substr(0, colon)),
         colon == std::string_view::npos ? std::string() : std::string(line.substr(colon + 1))});
  }
  answer.response.body = std::string(text);
  return answer;
}

// The seam at the end of the chain: answers each request with the next scripted answer, at
// once or when the fuzzer delivers it.
class ScriptedHandler final : public tw::platform::HttpMessageHandler {
 public:
  explicit ScriptedHandler(std::vector<ScriptedAnswer> answers) : answers_(std::move(answers)) {}

  void Send(tw::platform::HttpRequest request, Callback callback) override {
    tw::fuzz::Check(pending_ == nullptr);  // one request in flight at a time
    tw::fuzz::Check(!request.headers.empty() && request.headers.back().name == "Authorization");
    ++requests;
    ScriptedAnswer answer = next_ < answers_.size() ? answers_[next_++] : ScriptedAnswer{};
    if (answer.atOnce) return callback(std::move(answer.response));
    pending_ = std::move(callback);
    later_ = std::move(answer.response);
  }

  // Delivers the answer that waits; false when none does.
  bool DeliverLater() {
    if (pending_ == nullptr) return false;
    Callback callback = std::move(pending_);
    pending_ = nullptr;
    callback(std::move(later_));
    return true;
  }

  size_t requests = 0;

 private:
  std::vector<ScriptedAnswer> answers_;
  size_t next_ = 0;
  Callback pending_;
  tw::platform::HttpResponse later_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  const std::string input = tw::fuzz::Text(data, size);
  std::vector<ScriptedAnswer> answers;
  for (size_t begin = 0; answers.size() < 16;) {
    size_t end = input.find("\n===\n", begin);
    answers.push_back(ReadAnswer(std::string_view(input).substr(
        begin, end == std::string::npos ? std::string::npos : end - begin)));
    if (end == std::string::npos) break;
    begin = end + 5;
  }
  size_t failures = 0;
  for (const auto& answer : answers) failures += answer.response.Succeeded() ? 0 : 1;

  tw::engine::log::Capture capture;
  auto scripted = std::make_unique<ScriptedHandler>(answers);
  ScriptedHandler& handler = *scripted;
  tw::common::DwhService service(
      "https://dwh.test/:event_name:",
      std::make_unique<tw::common::BasicAuthHandler>("fuzz", "password", std::move(scripted)),
      nullptr);
  // Events arrive while answers are outstanding, as game code sends them.
  for (size_t i = 0; i < answers.size(); ++i) {
    if (i % 2 == 0) {
      service.SendEvent("login", std::shared_ptr<const tw::common::DwhPayload>(
                                     std::make_shared<tw::common::LoginEvent>()));
    } else {
      service.SendEvent("text", input.substr(0, 64));
    }
    if (i % 3 == 2) handler.DeliverLater();
  }
  while (handler.DeliverLater()) {
  }
  tw::fuzz::Check(handler.requests == answers.size());
  tw::fuzz::Check(!service.sendInProgress() && service.queuedCount() == 0);
  tw::fuzz::Check(static_cast<size_t>(capture.Count(tw::engine::log::Level::Warning,
                                                    "DWH SendEvent failed! eventName=")) ==
                  failures);
  return 0;
}
