// The loopback server, the misbehaving socket server, the refusing port, the gate and the polling
// loop of the network tests.
#include "support/loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>

namespace tw::platform::testing {
namespace {

// "http://127.0.0.1:PORT" followed by `path`.
std::string LoopbackUrl(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

constexpr int kStopCheckMs = 5;

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

// A TCP socket bound to a free loopback port, and that port.
std::pair<int, int> BindLoopback() {
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = LoopbackAddress(0);
  socklen_t length = sizeof(address);
  if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (socket >= 0) ::close(socket);
    throw std::runtime_error("no loopback port could be reserved");
  }
  return {socket, ntohs(address.sin_port)};
}

// Waits until `socket` can be read or `stopping` is set; false when stopping.
bool WaitReadable(int socket, const std::atomic<bool>& stopping) {
  pollfd waiting{socket, POLLIN, 0};
  while (!stopping) {
    if (::poll(&waiting, 1, kStopCheckMs) > 0) return true;
  }
  return false;
}

void WaitUntilStopping(const std::atomic<bool>& stopping) {
  while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(kStopCheckMs));
}

// Reads up to the blank line that ends the request's head; false if the peer goes first.
bool ReadRequestHead(int socket, const std::atomic<bool>& stopping) {
  std::string head;
  char buffer[1024];
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (!WaitReadable(socket, stopping)) return false;
    ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
    if (got <= 0) return false;
    head.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

void Send(int socket, std::string_view text) {
  ::send(socket, text.data(), text.size(), MSG_NOSIGNAL);
}

// The head of a JSON answer that promises a body of `length` bytes.
std::string AnswerHead(size_t length) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(length) + "\r\n\r\n";
}

}  // namespace

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&, Gate&)>& routes) {
  routes(server_, gate_);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server could not bind a port");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() is ignored until the accept loop runs, so a server stopped too early would never end.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  gate_.Open();
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

SocketServer::SocketServer(Conversation conversation) : conversation_(std::move(conversation)) {
  std::tie(listener_, port_) = BindLoopback();
  if (::listen(listener_, 16) != 0) {
    ::close(listener_);
    throw std::runtime_error("the socket server could not listen");
  }
  acceptor_ = std::thread([this] { Accept(); });
}

SocketServer::~SocketServer() {
  stopping_ = true;
  acceptor_.join();
  for (std::thread& conversation : conversations_) conversation.join();
  ::close(listener_);
}

void SocketServer::Accept() {
  while (WaitReadable(listener_, stopping_)) {
    int socket = ::accept(listener_, nullptr, nullptr);
    if (socket < 0) continue;
    conversations_.emplace_back([this, socket] {
      conversation_(socket, stopping_);
      ::close(socket);
    });
  }
}

std::string SocketServer::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

namespace misbehaviour {

void ResetMidAnswer(int socket, const std::atomic<bool>& stopping) {
  if (!ReadRequestHead(socket, stopping)) return;
  Send(socket, AnswerHead(1000) + R"({"idToken":"t-)");
  // Closing with a zero linger time sends a reset instead of an orderly end.
  linger reset{1, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
}

void NeverAnswers(int socket, const std::atomic<bool>& stopping) {
  if (ReadRequestHead(socket, stopping)) WaitUntilStopping(stopping);
}

void StopsMidAnswer(int socket, const std::atomic<bool>& stopping) {
  if (!ReadRequestHead(socket, stopping)) return;
  Send(socket, AnswerHead(1000) + "{\"");
  WaitUntilStopping(stopping);
}

void Trickles(int socket, const std::atomic<bool>& stopping) {
  if (!ReadRequestHead(socket, stopping)) return;
  Send(socket, AnswerHead(size_t{1} << 20) + "[");
  while (!stopping) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Send(socket, "0");
  }
}

}  // namespace misbehaviour

RefusingPort::RefusingPort() { std::tie(socket_, port_) = BindLoopback(); }

RefusingPort::~RefusingPort() {
  if (socket_ >= 0) ::close(socket_);
}

std::string RefusingPort::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

StalledPort::StalledPort() {
  std::tie(listener_, port_) = BindLoopback();
  if (::listen(listener_, 0) != 0) throw std::runtime_error("the stalled port could not listen");
  sockaddr_in address = LoopbackAddress(port_);
  // The queue of a listener with a backlog of 0 holds one connection; a few more make sure that
  // later handshakes are left unanswered.
  for (int i = 0; i < 3; ++i) {
    int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    fillers_.push_back(filler);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

StalledPort::~StalledPort() {
  for (int filler : fillers_) ::close(filler);
  ::close(listener_);
}

std::string StalledPort::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

void Gate::Open() {
  {
    std::lock_guard lock(mutex_);
    open_ = true;
  }
  opened_.notify_all();
}

void Gate::Wait() {
  std::unique_lock lock(mutex_);
  opened_.wait(lock, [this] { return open_; });
}

bool RunUntil(const std::function<void()>& step, const std::function<bool()>& done) {
  constexpr int kRounds = 10000;
  for (int round = 0; round < kRounds; ++round) {
    step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace tw::platform::testing
