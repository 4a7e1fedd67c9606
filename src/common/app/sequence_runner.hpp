// Runs a list of asynchronous steps strictly one after another, reporting progress after each
// step and completion or failure at the end. In asynchronous mode every step starts in a new
// frame, so a long list never nests one step's start inside the previous step's completion.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/app/timed_step_starter.hpp"
#include "engine/event.hpp"
#include "engine/log.hpp"
#include "engine/timed_step.hpp"

namespace tw::common {

using CompleteCallback = std::function<void()>;
using FailedCallback = std::function<void(const std::string&)>;

// A step receives its completion and failure callbacks and must call exactly one, once.
using SequenceStep = std::function<void(CompleteCallback onComplete, FailedCallback onFailed)>;
using SequenceList = std::vector<SequenceStep>;

// T is the single-instance component whose instance hosts the runner's timed steps.
template <typename T>
class SequenceRunner : public std::enable_shared_from_this<SequenceRunner<T>> {
 public:
  engine::Event<> OnComplete;
  engine::Event<float> OnProgress;
  engine::Event<const std::string&> OnFailed;

  // The runner consumes `sequence`, the caller's own list: each step is removed as it reports.
  static std::shared_ptr<SequenceRunner> Create(std::shared_ptr<SequenceList> sequence,
                                                bool autoStart, bool async, bool continueFailed) {
    std::shared_ptr<SequenceRunner> runner(
        new SequenceRunner(std::move(sequence), async, continueFailed));
    if (autoStart) runner->Run();
    return runner;
  }
  static std::shared_ptr<SequenceRunner> LoadSequence(std::shared_ptr<SequenceList> sequence,
                                                      bool autoStart, bool continueFailed) {
    return Create(std::move(sequence), autoStart, false, continueFailed);
  }
  static std::shared_ptr<SequenceRunner> RunSequenceAsync(std::shared_ptr<SequenceList> sequence,
                                                          bool autoStart, bool continueFailed) {
    return Create(std::move(sequence), autoStart, true, continueFailed);
  }

  void Run() {
    auto keepAlive = this->shared_from_this();  // a handler may drop the runner
    if (_running) {
      engine::log::Warning("Sequence already loading.");
      return;
    }
    if (_sequence->empty()) {
      RaiseProgress([] { return 1.0f; });
      OnComplete.Invoke();
      return;
    }
    _running = true;
    StartNext();
  }

  bool running() const { return _running; }
  const SequenceList& sequence() const { return *_sequence; }

 private:
  SequenceRunner(std::shared_ptr<SequenceList> sequence, bool async, bool continueFailed)
      : _sequence(std::move(sequence)),
        _async(async),
        _count(static_cast<int>(_sequence->size())),
        _continueFailed(continueFailed) {}

  void StartNext() {
    if (!_async) {
      StartCurrent();
      return;
    }
    auto self = this->shared_from_this();
    auto routine = [](std::shared_ptr<SequenceRunner> runner) -> engine::TimedStep {
      co_await engine::NextFrame();
      runner->StartCurrent();
    };
    Schedule(routine(self));
  }

  // Timed steps run on the bound component's instance, or on the shared starter when none exists.
  static void Schedule(engine::TimedStep routine) {
    if (T* bound = T::instance())
      static_cast<engine::Component*>(bound)->StartTimedStep(std::move(routine));
    else
      TimedStepStarter::Instance().StartTimedStep(std::move(routine));
  }

  void StartCurrent() {
    if (!_async && _index == static_cast<int>(_sequence->size())) _index = 0;
    if (_index >= static_cast<int>(_sequence->size()) || !(*_sequence)[_index]) {
      engine::log::Error("Sequence error.");
      return;
    }
    // A copy runs: the step may report before it returns, which removes it from the list.
    auto step = (*_sequence)[_index];
    auto self = this->shared_from_this();
    auto reported = std::make_shared<bool>(false);
    step(
        [self, reported] {
          if (self->ClaimReport(*reported)) self->StepCompleted();
        },
        [self, reported](const std::string& error) {
          if (self->ClaimReport(*reported)) self->StepFailed(error);
        });
  }

  // A step reports once; a second report is a programming error that must not advance the run.
  bool ClaimReport(bool& reported) {
    if (reported) {
      engine::log::Error("Sequence step reported more than once.");
      return false;
    }
    reported = true;
    return true;
  }

  void StepCompleted() {
    auto keepAlive = this->shared_from_this();  // a handler may drop the runner
    _sequence->erase(_sequence->begin() + _index);
    Advance();
  }

  void StepFailed(const std::string& error) {
    auto keepAlive = this->shared_from_this();
    _sequence->erase(_sequence->begin() + _index);
    OnFailed.Invoke(error);
    if (!_continueFailed) return;
    Advance();
  }

  void Advance() {
    int remaining = static_cast<int>(_sequence->size());
    if (remaining > 0) {
      RaiseProgress(
          [&] { return static_cast<float>(_count - remaining) / static_cast<float>(_count); });
      StartNext();
      return;
    }
    RaiseProgress([] { return 1.0f; });
    OnComplete.Invoke();
  }

  template <typename F>
  void RaiseProgress(F value) {
    if (OnProgress.HasHandlers()) OnProgress.Invoke(value());
  }

  int _index = 0;
  std::shared_ptr<SequenceList> _sequence;
  bool _running = false;
  bool _async;
  int _count;
  bool _continueFailed;
};

}  // namespace tw::common
