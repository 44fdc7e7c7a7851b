#pragma once
// The commentary's captions over the match: the layout assets/ui/match/captions.json and the caption that
// shows the commentator's line while it plays.
namespace match_build {

struct Build;

inline constexpr const char* kCaptionsLayout = "captions.json";

// Needs the shipped commentary lines (a DataError names a fault in them); finds the commentator at run time. Built
// after the other screens, so the caption can keep clear of what they show along the bottom.
void BuildCaptions(Build& b);

}  // namespace match_build
