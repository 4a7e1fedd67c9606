// Entry point of the tilewarden program.
#include "engine/log.hpp"

int main() {
  tw::engine::log::Info("Initializing AppController. ");
  return 0;
}
