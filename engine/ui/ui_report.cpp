#include "engine/ui/ui_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_measure.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_element_types.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Below this opacity an element is not seen at all; from kOpaqueAlpha on it hides what lies under it.
constexpr float kVisibleAlpha = 0.05f;
constexpr float kOpaqueAlpha = 0.9f;
// A cover of this share of the screen or more is a layer of its own (a dimmer, a full card): what lies under it
// is out of play.
constexpr float kScreenCover = 0.9f;
// Overlaps thinner than this share of the screen's height are edges touching, not faults.
constexpr float kTouchingShare = 0.004f;
// A line of the UI's font is this many times its size tall (ascent and descent of the bold sans).
constexpr float kLineHeight = 1.16f;

struct ScreenElement {
  const SceneObject* object = nullptr;
  const Graphic* graphic = nullptr;
  const Text* text = nullptr;  // a text, or null for a control or a plain graphic
  std::string control;         // the control's type, or empty
  UiRect rect;                 // its rectangle on the screen
  UiRect clip;                 // where it can be seen (a scrolling list's window, a letterbox)
  UiRect ink;                  // for a text, the box its letters fill
  float fitted_size = 0.0f;    // a text's size as drawn, in pixels
  float size = 0.0f;           // the size it asks for, in pixels
  float alpha = 1.0f;
  Color color;                 // as drawn: its colour times its control's tint and the canvas groups
  std::size_t order = 0;       // draw order
  bool out_of_play = false;    // under a full-screen layer
};

float Overlap1D(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

bool Overlaps(const UiRect& a, const UiRect& b, float tolerance) {
  return Overlap1D(a.min.x, a.max.x, b.min.x, b.max.x) > tolerance &&
         Overlap1D(a.min.y, a.max.y, b.min.y, b.max.y) > tolerance;
}

bool IsWithin(const SceneObject& object, const SceneObject& ancestor) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->object() == &ancestor) return true;
  }
  return false;
}

bool Related(const ScreenElement& a, const ScreenElement& b) {
  return IsWithin(*a.object, *b.object) || IsWithin(*b.object, *a.object);
}

// The box a text's letters fill, as the renderer places its lines.
UiRect InkOf(const Text& text, const UiRect& r, float size) {
  int lines = 1;
  for (const char c : text.text()) lines += c == '\n';
  const float width = std::min(MeasureTextWidth(text.text(), size), r.width() > 0.0f ? r.width() : 1e9f);
  const float height = size * kLineHeight * static_cast<float>(lines);
  const int column = static_cast<int>(text.alignment()) % 3;
  const int row = static_cast<int>(text.alignment()) / 3;
  const float x = column == 0 ? r.min.x : column == 1 ? r.center().x - width / 2.0f : r.max.x - width;
  const float top = row == 0 ? r.max.y : row == 1 ? r.center().y + height / 2.0f : r.min.y + height;
  return {{x, top - height}, {x + width, top}};
}

std::string ControlKind(const SceneObject& object) {
  for (const auto& component : object.components()) {
    const auto* element = dynamic_cast<const UiElement*>(component.get());
    if (!element || !element->HandlesPointer()) continue;
    if (const UiElementType* type = FindUiElementType(*component)) return std::string(type->name);
    return "control";
  }
  return {};
}

// A card's own overlay on its content (a locked day dimmed, a choice marked) is the card's design, not a
// fault: the cover lies on a drawn element that also holds what it covers.
bool OverlayOfItsCard(const ScreenElement& under, const ScreenElement& cover) {
  const Transform* parent = cover.object->transform().parent();
  if (!parent || !parent->object().GetComponent<Graphic>()) return false;
  return IsWithin(*under.object, parent->object());
}

std::vector<ScreenElement> CollectScreen(UiSystem& ui) {
  std::vector<ScreenElement> out;
  const std::vector<UiDrawItem> items = ui.CollectDrawables();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const UiDrawItem& item = items[i];
    if (item.kind != UiDrawKind::Graphic || item.color.a < kVisibleAlpha) continue;
    ScreenElement e;
    e.object = &item.graphic->object();
    e.graphic = item.graphic;
    e.rect = item.screen_rect;
    e.clip = item.screen_clip;
    e.alpha = item.color.a;
    e.color = item.color;
    e.order = i;
    // What a scrolling list or a letterbox clips away is not on the screen.
    if (!Overlaps(e.rect, item.screen_clip, 0.0f)) continue;
    if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      if (text->text().empty()) continue;
      e.text = text;
      e.size = text->font_size() * std::min(item.scale.x, item.scale.y);
      e.fitted_size = e.rect.width() > 0.0f ? FittedFontSize(text->text(), e.size, e.rect.width()) : e.size;
      e.ink = InkOf(*text, e.rect, e.fitted_size);
    } else {
      e.control = ControlKind(*e.object);
    }
    out.push_back(std::move(e));
  }
  // A layer covering nearly the whole screen (a dimmer, a flash, a full card) takes everything drawn before it
  // out of play.
  const float screen_area = static_cast<float>(Input::screen_width()) * static_cast<float>(Input::screen_height());
  std::size_t layer = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const UiRect& r = out[i].rect;
    if (!out[i].text && r.width() * r.height() >= kScreenCover * screen_area) layer = i;
  }
  for (std::size_t i = 0; i < layer; ++i) out[i].out_of_play = true;
  // So is whatever a later opaque surface covers whole: nobody sees it (the menu under a full panel).
  for (std::size_t i = 0; i < out.size(); ++i) {
    const UiRect& area = out[i].text ? out[i].ink : out[i].rect;
    for (std::size_t j = i + 1; j < out.size() && !out[i].out_of_play; ++j) {
      const ScreenElement& cover = out[j];
      if (cover.text || cover.alpha < kOpaqueAlpha || Related(out[i], cover)) continue;
      out[i].out_of_play = cover.rect.min.x <= area.min.x && cover.rect.min.y <= area.min.y &&
                           cover.rect.max.x >= area.max.x && cover.rect.max.y >= area.max.y;
    }
  }
  return out;
}

std::string Name(const ScreenElement& e) {
  std::string name = e.text ? "\"" + e.text->text() + "\" (" + UiPathOf(*e.object) + ")" : UiPathOf(*e.object);
  for (char& c : name) c = c == '\n' ? ' ' : c;
  return name;
}

std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", v);
  return buffer;
}

void FindOverlaps(const std::vector<ScreenElement>& screen, float tolerance, std::vector<UiFinding>& out) {
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const ScreenElement& a = screen[i];
    if (a.out_of_play || (!a.text && a.control.empty())) continue;
    for (std::size_t j = i + 1; j < screen.size(); ++j) {
      const ScreenElement& b = screen[j];
      if (b.out_of_play || Related(a, b)) continue;
      if (a.text && b.text && Overlaps(a.ink, b.ink, tolerance)) {
        out.push_back({"overlap", Name(a) + " and " + Name(b)});
      } else if (!a.control.empty() && !b.control.empty() && a.object != b.object &&
                 Overlaps(a.rect, b.rect, tolerance)) {
        out.push_back({"overlap", a.control + " " + Name(a) + " and " + b.control + " " + Name(b)});
      }
    }
  }
}

void FindMisfits(const std::vector<ScreenElement>& screen, std::vector<UiFinding>& out) {
  const UiRect whole{{0.0f, 0.0f},
                     {static_cast<float>(Input::screen_width()), static_cast<float>(Input::screen_height())}};
  for (const ScreenElement& e : screen) {
    if (!e.text || e.out_of_play) continue;
    int lines = 1;
    for (const char c : e.text->text()) lines += c == '\n';
    if (e.fitted_size < kSqueezeLimit * e.size) {
      out.push_back({"does not fit", Name(e) + " is squeezed to " + Number(100.0f * e.fitted_size / e.size) +
                                         "% of its size to fit " + Number(e.rect.width()) + " px"});
    } else if (e.rect.height() > 0.0f && e.fitted_size * static_cast<float>(lines) > e.rect.height() * 1.15f) {
      out.push_back({"does not fit", Name(e) + " is " + Number(e.fitted_size * static_cast<float>(lines)) +
                                         " px tall in a box " + Number(e.rect.height()) + " px high"});
    }
    if (e.ink.min.x < whole.min.x - 1 || e.ink.max.x > whole.max.x + 1 || e.ink.min.y < whole.min.y - 1 ||
        e.ink.max.y > whole.max.y + 1) {
      out.push_back({"does not fit", Name(e) + " runs off the screen"});
    }
  }
}

void FindCovered(const std::vector<ScreenElement>& screen, float tolerance, std::vector<UiFinding>& out) {
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const ScreenElement& under = screen[i];
    if (under.out_of_play || (!under.text && under.control.empty())) continue;
    const UiRect& area = under.text ? under.ink : under.rect;
    for (std::size_t j = i + 1; j < screen.size(); ++j) {
      const ScreenElement& over = screen[j];
      // Texts and controls over each other are overlaps; here only what is laid over them as a surface.
      if (over.text || !over.control.empty() || Related(under, over) || OverlayOfItsCard(under, over)) continue;
      if (!Overlaps(area, over.rect, tolerance)) continue;
      if (over.alpha >= kOpaqueAlpha) {
        out.push_back({"hidden", Name(under) + " is partly under " + Name(over)});
      } else {
        out.push_back({"shows through", Name(under) + " shows through " + Name(over) + " at " +
                                            Number(100.0f * over.alpha) + "% opacity"});
      }
      break;
    }
  }
}

// A text against what the UI draws behind it: its own plate, or the surfaces under its letters, see-through
// ones laid over the nearest opaque one as the renderer blends them. Where nothing opaque lies beneath, the 3D
// (or the bare screen) shows through, whose colours move with the camera: the text passes only if it keeps its
// contrast whatever lies there, from black to white. With nothing at all behind it, nothing guarantees it stays
// readable: that is a finding of its own.
float WorstContrast(const Color& text, const Color& over_black, const Color& over_white) {
  const float lum = Color::Luminance(text);
  // Somewhere between the two lies a background of the text's own brightness.
  const float lo = std::min(Color::Luminance(over_black), Color::Luminance(over_white));
  const float hi = std::max(Color::Luminance(over_black), Color::Luminance(over_white));
  if (lum >= lo && lum <= hi) return 1.0f;
  return std::min(Color::Contrast(text, over_black), Color::Contrast(text, over_white));
}

void FindLowContrast(const std::vector<ScreenElement>& screen, std::vector<UiFinding>& out) {
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const ScreenElement& e = screen[i];
    if (!e.text || e.out_of_play || e.alpha < kOpaqueAlpha) continue;
    // What lies behind the letters, nearest first, down to the first opaque surface.
    std::vector<Color> layers;
    bool opaque_base = false, over_picture = false;
    const Color& plate = e.text->backdrop();
    if (plate.a >= kVisibleAlpha) {
      layers.push_back(plate);
      opaque_base = plate.a >= kOpaqueAlpha * 0.9f;
    }
    const glm::vec2 middle = e.ink.center();
    for (std::size_t j = i; j-- > 0 && !opaque_base && !over_picture;) {
      const ScreenElement& under = screen[j];
      if (under.text) continue;
      if (middle.x < under.rect.min.x || middle.x > under.rect.max.x || middle.y < under.rect.min.y ||
          middle.y > under.rect.max.y) {
        continue;
      }
      // A sprite's colour tints a picture that may be hollow (a ring) or drawn (a backdrop): only plain surfaces,
      // the UI's panels and buttons and the filled discs are one colour under the letters.
      if (const auto* image = dynamic_cast<const Image*>(under.graphic); image && image->sprite()) {
        const std::string& name = image->sprite()->name;
        const bool filled = name.ends_with("_filled");
        if (!filled && name.find("button") == std::string::npos && name.find("panel") == std::string::npos) {
          over_picture = under.alpha >= kOpaqueAlpha;
          continue;
        }
      }
      layers.push_back(under.color);
      opaque_base = under.alpha >= kOpaqueAlpha;
    }
    if (over_picture) continue;  // a picture of the UI's own, of no one colour: not measured
    if (layers.empty()) {
      out.push_back({"low contrast", Name(e) + " stands over the 3D with no plate or panel behind it"});
      continue;
    }
    const auto laid_over = [&](Color c) {
      for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const bool base = opaque_base && it == layers.rbegin();
        c = base ? *it : Color::Lerp(c, *it, it->a);
      }
      return c;
    };
    const Color over_black = laid_over(Color::Black()), over_white = laid_over(Color::White());
    const float ratio = opaque_base ? Color::Contrast(e.color, over_black)
                                    : WorstContrast(e.color, over_black, over_white);
    if (ratio >= kLeastContrast) continue;
    char figure[16];
    std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>(ratio));
    out.push_back({"low contrast", opaque_base ? Name(e) + " stands at " + figure + ":1 against what lies behind it"
                                               : Name(e) + " may stand at " + figure +
                                                     ":1 over the 3D: what lies behind it lets too much of the "
                                                     "picture through"});
  }
}

// A control a finger cannot reliably reach: where it takes a touch (its rectangle grown to the UI's least touch
// size, the margin between two such controls shared at its middle, on the screen only) is short of that size
// on a side. Controls over each other are overlaps, a corner shared on both axes is left alone, and so is a row
// a list has scrolled partly out of view: a finger scrolls it back first.
void FindSmallTouches(UiSystem& ui, const std::vector<ScreenElement>& screen, std::vector<UiFinding>& out) {
  const float least = ui.least_touch_pixels();
  if (least <= 0.0f) return;
  const UiRect whole{{0.0f, 0.0f},
                     {static_cast<float>(Input::screen_width()), static_cast<float>(Input::screen_height())}};
  const auto control = [](const ScreenElement& e) { return !e.control.empty() && !e.out_of_play; };
  std::vector<UiRect> reach(screen.size());
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (control(screen[i]) && !ui.TouchRectOf(*screen[i].object, reach[i])) reach[i] = screen[i].rect;
  }
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const ScreenElement& a = screen[i];
    if (!control(a)) continue;
    const UiRect window = a.clip.Intersect(whole);
    const bool in_list = window.min.x > whole.min.x + 0.5f || window.min.y > whole.min.y + 0.5f ||
                         window.max.x < whole.max.x - 0.5f || window.max.y < whole.max.y - 0.5f;
    if (in_list && window.Intersect(a.rect) != a.rect) continue;
    UiRect area = reach[i].Intersect(whole).Intersect(a.clip);
    for (std::size_t j = 0; j < screen.size(); ++j) {
      const ScreenElement& b = screen[j];
      if (j == i || !control(b) || b.object == a.object || Related(a, b) || !Overlaps(reach[i], reach[j], 0.0f)) {
        continue;
      }
      const bool apart_x = b.rect.min.x >= a.rect.max.x || b.rect.max.x <= a.rect.min.x;
      const bool apart_y = b.rect.min.y >= a.rect.max.y || b.rect.max.y <= a.rect.min.y;
      if (apart_x == apart_y) continue;
      if (apart_x && b.rect.min.x >= a.rect.max.x) area.max.x = std::min(area.max.x, (a.rect.max.x + b.rect.min.x) / 2);
      if (apart_x && b.rect.max.x <= a.rect.min.x) area.min.x = std::max(area.min.x, (a.rect.min.x + b.rect.max.x) / 2);
      if (apart_y && b.rect.min.y >= a.rect.max.y) area.max.y = std::min(area.max.y, (a.rect.max.y + b.rect.min.y) / 2);
      if (apart_y && b.rect.max.y <= a.rect.min.y) area.min.y = std::max(area.min.y, (a.rect.min.y + b.rect.max.y) / 2);
    }
    // Half a pixel of rounding is no finger's difference.
    if (area.width() < least - 0.5f || area.height() < least - 0.5f) {
      out.push_back({"too small to touch", a.control + " " + Name(a) + " takes touches over " +
                                               Number(area.width()) + "x" + Number(area.height()) + " px, under " +
                                               Number(least)});
    }
  }
}

std::string RectText(const UiRect& r) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "[%.0f %.0f %.0fx%.0f]", r.min.x, r.min.y, r.width(), r.height());
  return buffer;
}

}  // namespace

std::string UiPathOf(const SceneObject& object) {
  std::vector<std::string_view> names;
  for (const Transform* t = &object.transform(); t; t = t->parent()) names.push_back(t->object().name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += *it;
  }
  return path;
}

UiReport InspectScreen(UiSystem& ui, const std::vector<UiRule>& rules) {
  UiReport report;
  const std::vector<ScreenElement> screen = CollectScreen(ui);
  for (const ScreenElement& e : screen) {
    if (e.text) {
      report.items.push_back({"text", UiPathOf(*e.object), e.text->text(), e.rect});
    } else if (!e.control.empty()) {
      report.items.push_back({e.control, UiPathOf(*e.object), {}, e.rect});
    }
  }
  const float tolerance = kTouchingShare * static_cast<float>(Input::screen_height());
  FindOverlaps(screen, tolerance, report.findings);
  FindMisfits(screen, report.findings);
  FindCovered(screen, tolerance, report.findings);
  FindLowContrast(screen, report.findings);
  FindSmallTouches(ui, screen, report.findings);
  for (const UiRule& rule : rules) rule(report.findings);
  return report;
}

std::string FormatUiReport(const UiReport& report) {
  std::string out;
  for (const UiReportItem& item : report.items) {
    std::string text = item.text;
    for (char& c : text) c = c == '\n' ? ' ' : c;
    out += item.kind + " " + RectText(item.rect) + " " + item.path;
    if (!text.empty()) out += " \"" + text + "\"";
    out += '\n';
  }
  for (const UiFinding& f : report.findings) out += "finding: " + f.rule + ": " + f.what + '\n';
  return out;
}

}  // namespace engine
