// The pointer path from SDL's event queue into one world: a mouse or finger event becomes a
// pointer event for the world's UI, which hands it to the touchscreen first.
#pragma once

namespace tw::engine {

class World;

// Routes one SDL event (passed as `const SDL_Event*`, so that no header needs SDL) to the UI of
// `world`, in the pixels of the backend that draws it; the window the event names (its mouse
// units) is looked up by id. False, and nothing routed, for an event that is no pointer event,
// for SDL's copies of one (see PointerEventFromSdl) and while nothing draws the world.
bool RouteSdlPointerEvent(const void* sdlEvent, World& world);

}  // namespace tw::engine
