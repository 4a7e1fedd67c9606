// Real HTTP over loopback for the network tests: a server on a free port, a socket server that
// misbehaves below HTTP, a port where nothing listens, a gate that holds answers back, and a loop
// that polls until a condition holds.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw::platform::testing {

// Holds server handlers until opened.
class Gate {
 public:
  void Open();
  void Wait();

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

class LoopbackServer {
 public:
  // `routes` installs the handlers before the server starts accepting; handlers that must hold
  // their answer back wait on the gate they are given.
  explicit LoopbackServer(const std::function<void(httplib::Server&, Gate&)>& routes);
  // Opens the gate first, so that no handler is left waiting when the server stops.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path = "") const;

 private:
  Gate gate_;
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};

// A loopback socket server whose every connection is handed to `conversation`, on a thread of
// its own, with the connected socket; the conversation owns the socket and returns once it is
// done or `stopping` is set (checked at least every few milliseconds by the helpers below).
class SocketServer {
 public:
  using Conversation = std::function<void(int socket, const std::atomic<bool>& stopping)>;

  explicit SocketServer(Conversation conversation);
  ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  std::string Url(const std::string& path = "") const;

 private:
  void Accept();

  Conversation conversation_;
  std::atomic<bool> stopping_{false};
  int listener_ = -1;
  int port_ = -1;
  std::thread acceptor_;
  std::vector<std::thread> conversations_;
};

// Conversations of a server that misbehaves. Each reads the request's head first.
namespace misbehaviour {
// Starts a 200 answer promising more than it sends, then resets the connection.
void ResetMidAnswer(int socket, const std::atomic<bool>& stopping);
// Reads the request and never says a word.
void NeverAnswers(int socket, const std::atomic<bool>& stopping);
// Starts a 200 answer and never finishes it.
void StopsMidAnswer(int socket, const std::atomic<bool>& stopping);
// Starts a 200 answer and sends one byte of it every 20 ms, for ever.
void Trickles(int socket, const std::atomic<bool>& stopping);
}  // namespace misbehaviour

// A loopback port that is bound but not listening, so connecting to it is refused; the port
// stays reserved while this lives.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path = "") const;

 private:
  int socket_ = -1;
  int port_ = -1;
};

// A loopback port that listens but never accepts, its queue filled by connections of its own, so
// that a new connection neither succeeds nor is refused: connecting waits until a limit ends it.
class StalledPort {
 public:
  StalledPort();
  ~StalledPort();
  StalledPort(const StalledPort&) = delete;
  StalledPort& operator=(const StalledPort&) = delete;

  std::string Url(const std::string& path = "") const;

 private:
  int listener_ = -1;
  int port_ = -1;
  std::vector<int> fillers_;
};

// Calls `step` (which polls the services) until `done` holds; false if it never does within a
// generous number of rounds, so a broken test fails instead of hanging.
bool RunUntil(const std::function<void()>& step, const std::function<bool()>& done);

}  // namespace tw::platform::testing
