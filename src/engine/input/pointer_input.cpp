// SDL mouse and finger events routed to a world's UI.
#include "engine/input/pointer_input.hpp"

#include <SDL.h>

#include <cstdint>

#include "engine/input/pointer_event.hpp"
#include "engine/render/render_context.hpp"
#include "engine/ui/ui_system.hpp"

namespace tw::engine {
namespace {

// The window an event belongs to; each kind keeps its id in its own place.
uint32_t WindowIdOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return event.tfinger.windowID;
    default:
      return 0;
  }
}

}  // namespace

bool RouteSdlPointerEvent(const void* sdlEvent, World& world) {
  const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
  DrawBackend* backend = RenderContext::Of(world).backend();
  if (!backend) return false;
  PixelSize output = backend->outputSize();
  // Without its window (none in a test, or one already closed), a mouse is taken to report
  // output pixels.
  PixelSize windowSize = output;
  if (uint32_t id = WindowIdOf(event))
    if (SDL_Window* window = SDL_GetWindowFromID(id))
      SDL_GetWindowSize(window, &windowSize.width, &windowSize.height);
  auto pointer = PointerEventFromSdl(&event, windowSize, output);
  if (!pointer) return false;
  ui::UiSystem::Of(world).HandlePointer(*pointer);
  return true;
}

}  // namespace tw::engine
