// The baseline of the launch benchmark: a bare SDL program that opens the game's headless window
// (same size, same flags, same software renderer), presents one cleared frame and exits at once.
//   bare_first_frame [WIDTHxHEIGHT]   (default 540x960, the game's window)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  int width = 540, height = 960;
  if (argc > 2 || (argc == 2 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2)) {
    std::fprintf(stderr, "bare_first_frame: usage: bare_first_frame [WIDTHxHEIGHT]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_first_frame: could not start SDL: %s\n", SDL_GetError());
    return 1;
  }
  // As the game's hidden window: no GPU texture behind the window's surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window =
      SDL_CreateWindow("Tilewarden", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_first_frame: could not open the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 24, 32, 44, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  // The moment is reached: exit as the game does under --exit-at, without tearing down.
  std::fflush(stdout);
  std::_Exit(0);
}
