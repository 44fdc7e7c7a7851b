#pragma once
// Keys by physical position. The values are the USB HID usage codes, the same numbers SDL uses for its
// scancodes, so a window back end passes them through unchanged.
#include <cstddef>

namespace engine {

enum class Key : int {
  Unknown = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
  Return = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home = 74,
  PageUp = 75,
  Delete = 76,
  End = 77,
  PageDown = 78,
  Right = 79,
  Left = 80,
  Down = 81,
  Up = 82,
  KeypadEnter = 88,
  LeftCtrl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  RightCtrl = 228,
  RightShift = 229,
  RightAlt = 230,
  Back = 270,  // a phone's back control
};

inline constexpr std::size_t kKeyCount = 512;

// Out-of-range codes from a back end are ignored rather than indexed.
inline constexpr bool IsValidKey(Key key) {
  const int code = static_cast<int>(key);
  return code > 0 && code < static_cast<int>(kKeyCount);
}

}  // namespace engine
