// Part of a test run in a forked child: killed at a chosen moment, or kept under a file size
// limit, with what the child reports read back through a pipe.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace tw::platform::testing {

class ChildProcess {
 public:
  // Runs `body` in a child that ends with _exit(0) when it returns, so that nothing of the test
  // program (its other tests, its destructors) runs there. `body` may call Report().
  explicit ChildProcess(const std::function<void()>& body) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::close(fds[0]);
      reportFd_ = fds[1];
      body();
      ::_exit(0);
    }
    ::close(fds[1]);
    readFd_ = fds[0];
  }
  ~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (readFd_ >= 0) ::close(readFd_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // In the child: sends `text` to the parent. One write of a short text is never split.
  static void Report(std::string_view text) {
    if (::write(reportFd_, text.data(), text.size()) < 0) ::_exit(3);
  }

  // In the child: no file may grow beyond `bytes`; a write past it fails with EFBIG instead of
  // killing the process.
  static void LimitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(4);
  }

  // In the parent: waits for the first report byte, so that the child is past its set-up.
  void AwaitFirstReport() {
    char byte = 0;
    ssize_t count = ::read(readFd_, &byte, 1);
    if (count == 1) reported_.push_back(byte);
  }

  void KillAfter(std::chrono::microseconds delay) {
    std::this_thread::sleep_for(delay);
    ::kill(pid_, SIGKILL);
  }

  // Waits for the child to end and returns its wait status.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

  // Everything the child reported; call after Wait().
  std::string Reports() {
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(readFd_, buffer, sizeof buffer)) > 0)
      reported_.append(buffer, static_cast<size_t>(count));
    return reported_;
  }

 private:
  static inline int reportFd_ = -1;
  pid_t pid_ = -1;
  int readFd_ = -1;
  bool reaped_ = false;
  std::string reported_;
};

// For a child that reports "ready" once set up and then one line per save finished: the last
// whole line, or `otherwise` when no save was reported.
inline std::string LastSaveReported(const std::string& reports, const std::string& otherwise) {
  std::string whole = reports.substr(0, reports.rfind('\n') + 1);
  if (whole.empty()) return otherwise;
  whole.pop_back();
  std::string line = whole.substr(whole.rfind('\n') + 1);
  return line == "ready" ? otherwise : line;
}

}  // namespace tw::platform::testing
