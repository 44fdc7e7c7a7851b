#pragma once
// Reading stored numbers that a screen indexes with. The store can hold anything (an old version, a damaged
// file, a hand-edited one), so a value outside what the reader can use is read as the nearest value it can
// use, with a log line naming the key (once a run for each key and value); nothing is written back, so the
// stored value stays for whoever wrote it.
// The squad screen is the lowest subsystem that reads such keys; the menus read theirs through this too.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace StoredReading {

// The stored int under `key` (`fallback` when absent), brought into lo..hi.
std::int32_t IntInRange(std::string_view key, std::int32_t fallback, std::int32_t lo, std::int32_t hi);
// The stored float under `key` (`fallback` when absent), brought into lo..hi; not-a-number reads as `fallback`.
float FloatInRange(std::string_view key, float fallback, float lo, float hi);
// The stored int under `key` (`fallback` when absent) when it is one of `meanings`, else `fallback`.
std::int32_t OneOf(std::string_view key, std::int32_t fallback, std::initializer_list<std::int32_t> meanings);
// A warning of a stored value read otherwise, said once a run.
void SaidOnce(const std::string& line);
// A number already read, brought into lo..hi with the same log line (`what` names where it came from).
std::int32_t Nearest(std::string_view what, std::int32_t value, std::int32_t lo, std::int32_t hi);

}  // namespace StoredReading
