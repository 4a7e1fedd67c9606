// What the event tracking tests share: a loopback event collection service that records what
// is posted, a pump the tests poll, a handler that records the order of requests and answers,
// and guards for the environment variables the tests change.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "platform/dispatch/main_thread_queue.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/http/default_http_handler.hpp"
#include "platform/http/http_message_handler.hpp"
#include "support/loopback_server.hpp"

namespace tw::common::testing {

// Recognisable credentials, so that a leak shows in any log line.
inline constexpr const char* kEventUser = "tw-events";
inline constexpr const char* kEventPassword = "Q7pX2vL9kR4mT8wZ3nB6cY1dF5gH0jKs";
// Base64 of "tw-events:Q7pX2vL9kR4mT8wZ3nB6cY1dF5gH0jKs".
inline constexpr const char* kEventToken =
    "dHctZXZlbnRzOlE3cFgydkw5a1I0bVQ4d1ozbkI2Y1kxZEY1Z0gwaktz";

struct PostedEvent {
  std::string path;
  std::string body;
  std::string authorization;
  std::string contentType;
  std::string acceptEncoding;
};

// Sets a variable (or unsets it, for a null value) and puts the old value back at the end.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The event collection service: POST to /events/* records the request and answers with the
// status its path ends in (/events/500 answers 500), otherwise 200. With `holdFirst` the first
// answer waits until the gate opens.
class EventCollector {
 public:
  explicit EventCollector(bool holdFirst = false)
      : server_([this, holdFirst](httplib::Server& server, platform::testing::Gate& gate) {
          gate_ = &gate;
          server.Post(R"(/events/.*)", [this, holdFirst, &gate](const httplib::Request& request,
                                                                httplib::Response& response) {
            bool first = false;
            {
              std::lock_guard lock(mutex_);
              posted_.push_back({request.path, request.body,
                                 request.get_header_value("Authorization"),
                                 request.get_header_value("Content-Type"),
                                 request.get_header_value("Accept-Encoding")});
              first = posted_.size() == 1;
            }
            if (holdFirst && first) gate.Wait();
            response.status = request.path.ends_with("/500") ? 500 : 200;
            response.set_content("{\"ignored\":true}", "application/json");
          });
        }) {}

  std::string Url(const std::string& path) const { return server_.Url(path); }
  // Lets the held first answer go.
  void OpenGate() { gate_->Open(); }
  std::vector<PostedEvent> posted() const {
    std::lock_guard lock(mutex_);
    return posted_;
  }
  size_t count() const {
    std::lock_guard lock(mutex_);
    return posted_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<PostedEvent> posted_;
  platform::testing::Gate* gate_ = nullptr;
  platform::testing::LoopbackServer server_;
};

// Writes "send <url>" and "answer <status>" into a shared journal as requests pass through it.
class JournalHandler final : public platform::DelegatingHandler {
 public:
  JournalHandler(std::shared_ptr<std::vector<std::string>> journal,
                 std::unique_ptr<platform::HttpMessageHandler> inner)
      : DelegatingHandler(std::move(inner)), journal_(std::move(journal)) {}

  void Send(platform::HttpRequest request, Callback callback) override {
    journal_->push_back("send " + request.url);
    DelegatingHandler::Send(std::move(request),
                            [journal = journal_, callback](platform::HttpResponse response) {
                              journal->push_back("answer " + std::to_string(response.status));
                              callback(std::move(response));
                            });
  }

 private:
  std::shared_ptr<std::vector<std::string>> journal_;
};

// A world for the application's facts and a pump over its own queue, polled by the tests.
class PumpedTest {
 protected:
  PumpedTest() {
    engine::Application::SetVersion("1.4.2");
    engine::Application::SetIdentifier("com.tilewarden.test");
  }

  bool PumpUntil(const std::function<bool()>& done) {
    return platform::testing::RunUntil([this] { pump.Poll(); }, done);
  }
  // A few rounds of polling, for checking that nothing more happens while an answer is held.
  void PumpRounds(int rounds) {
    for (int i = 0; i < rounds; ++i) {
      pump.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // A new collection service in place of the last one. It outlives the world and every client
  // that the test holds, so that no connection is kept open while it stops.
  EventCollector& Collector(bool holdFirst = false) {
    collector_.reset();
    collector_ = std::make_unique<EventCollector>(holdFirst);
    return *collector_;
  }

  std::unique_ptr<EventCollector> collector_;
  // The application's version and identifier live on the world.
  engine::World world;
  platform::MainThreadQueue queue;
  platform::ServicePump pump{queue};
  engine::log::Capture capture;
};

}  // namespace tw::common::testing
