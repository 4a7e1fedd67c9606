// The recording null backend.
#include "engine/render/null_draw_backend.hpp"

namespace tw::engine {

FontId NullDrawBackend::LoadFont(const std::string& path, int pointSize, std::string&) {
  fonts_.push_back({path, pointSize});
  return FontId{static_cast<int>(fonts_.size())};
}

void NullDrawBackend::Execute(const DrawList& list) {
  ++executed_;
  lastFrame_.clear();
  for (const DrawCommand& command : list.commands())
    lastFrame_.push_back({command, std::string(list.text(command))});
}

bool NullDrawBackend::ReadPixels(Image&, std::string& error) {
  error = "the null backend keeps no pixels";
  return false;
}

}  // namespace tw::engine
