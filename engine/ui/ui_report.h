#pragma once
// What is on the screen at one moment, read off the UI as it would be drawn, and what looks wrong in it: the
// layout check behind `velmora --ui-report`.
//
// Every visible text and control is listed with its rectangle in screen pixels (origin bottom-left, y up).
// Then the findings, each a rule a player would notice being broken:
//   overlap        two texts whose letters cover each other, or two controls that share part of the screen;
//   does not fit   a text squeezed to under kSqueezeLimit of its size to fit its width, or taller than its box,
//                  or running off the screen;
//   hidden         a text or a control partly under a later-drawn opaque element that is neither its ancestor
//                  nor its descendant (a label under a card, a stick under the score bar);
//   shows through  a text under a later-drawn element that is neither opaque nor clear (a translucent card);
//   low contrast   a text under kLeastContrast against its plate or the opaque surface under it; over a
//                  see-through plate or panel, under it with the 3D beneath at its worst (black or white); or a
//                  text with nothing behind it, over the 3D, whose moving picture guarantees no contrast at all;
//   too small to touch  a control that takes touches over less than the UI's least touch size on a side (its
//                  margin shared with a neighbour's, on the screen only; nothing is measured while that size is 0);
//   stale          whatever the game's own rules report (a panel that outlived its moment, dialogs stacked).
// A text's letters are taken as the box the renderer fills: its width at the fitted size, one line height per
// line, placed by its alignment. A card's own overlay on its content (a locked day dimmed) is its design and
// no finding. Whatever lies under an element covering nearly the whole screen (a dimmer
// behind a dialog, a full-screen card), or wholly under a later opaque surface, is out of sight and left out of the
// findings, not of the list.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_rect.h"

namespace engine {

class SceneObject;
class UiSystem;

struct UiReportItem {
  std::string kind;  // "text" or the control's type in layouts ("button", "slider", "joystick", ...)
  std::string path;  // object names from the canvas down
  std::string text;  // a text's string; empty for controls
  UiRect rect;       // screen pixels
};

struct UiFinding {
  std::string rule;  // overlap, does not fit, hidden, shows through, low contrast, too small to touch, stale
  std::string what;  // which elements, in words
};

struct UiReport {
  std::vector<UiReportItem> items;
  std::vector<UiFinding> findings;
};

// A game's own check of the moment's screen, adding its findings.
using UiRule = std::function<void(std::vector<UiFinding>&)>;

// A text drawn at less than this share of its size to fit its width is reported as not fitting.
inline constexpr float kSqueezeLimit = 0.7f;
// The least contrast a caption or label may have against what lies behind it (the readable-text guideline).
inline constexpr float kLeastContrast = 4.5f;

// Lays the UI out afresh and inspects it; `rules` add the game's findings.
UiReport InspectScreen(UiSystem& ui, const std::vector<UiRule>& rules = {});
// The report as lines: the items, then one "finding:" line per finding.
std::string FormatUiReport(const UiReport& report);
// The names from an object's root down to it, for findings.
std::string UiPathOf(const SceneObject& object);

}  // namespace engine
