#pragma once
// Reading stored numbers that a screen indexes with. The store can hold anything (an old version, a damaged
// file, a hand-edited one), so a value outside what the reader can use is read as the nearest value it can
// use, with a log line naming the key; nothing is written back, so the stored value stays for whoever wrote it.
// The squad screen is the lowest subsystem that reads such keys; the menus read theirs through this too.
#include <cstdint>
#include <string_view>

namespace StoredReading {

// The stored int under `key` (`fallback` when absent), brought into lo..hi.
std::int32_t IntInRange(std::string_view key, std::int32_t fallback, std::int32_t lo, std::int32_t hi);
// The stored float under `key` (`fallback` when absent), brought into lo..hi; not-a-number reads as `fallback`.
float FloatInRange(std::string_view key, float fallback, float lo, float hi);
// A number already read, brought into lo..hi with the same log line (`what` names where it came from).
std::int32_t Nearest(std::string_view what, std::int32_t value, std::int32_t lo, std::int32_t hi);

}  // namespace StoredReading
