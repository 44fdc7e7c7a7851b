#pragma once

// The frame times the suites step their worlds by, named once so that every suite steps as the game does.
// The game's own frame is a sixtieth of a second; the runs that play whole menus and matches through the
// autopilot step by a thirtieth, which presses everything a person would in half the frames.
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kAutopilotStep = 1.0f / 30.0f;
