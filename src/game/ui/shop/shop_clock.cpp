// The machine's clocks for the shop.
#include "game/ui/shop/shop_clock.hpp"

namespace tw::game {

// The wall clock's time since 1970 is cut to whole ticks and shifted by kUnixEpochTicks onto the
// year-1 scale, while the steady clock is handed on unconverted.
ShopClock ShopClock::System() {
  return {[] {
            auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
            return kUnixEpochTicks +
                   std::chrono::duration_cast<
                       std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch)
                       .count();
          },
          [] { return std::chrono::steady_clock::now(); }};
}

}  // namespace tw::game
