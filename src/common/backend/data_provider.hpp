// The interface through which a remote data object saves and loads itself in its backend.
#pragma once

#include <functional>
#include <string>

namespace tw::common {

class AbstractRemoteData;

using CompleteCallback = std::function<void()>;
using FailedCallback = std::function<void(const std::string&)>;

// Each operation calls exactly one of its callbacks (an empty one is skipped), on the main
// thread. A provider that reports later than the call should hold the data object through
// `weak_from_this()` so that it never touches an object that has gone.
class IDataProvider {
 public:
  virtual ~IDataProvider() = default;
  virtual void Save(AbstractRemoteData& data, CompleteCallback onComplete,
                    FailedCallback onFailed) = 0;
  virtual void Load(AbstractRemoteData& data, CompleteCallback onComplete,
                    FailedCallback onFailed) = 0;
};

}  // namespace tw::common
