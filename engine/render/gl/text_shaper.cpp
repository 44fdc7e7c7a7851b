#include "engine/render/gl/text_shaper.h"

#include <hb.h>

namespace engine {

namespace {

// Enough for every text on a screen and the ones that change while it shows (clocks, scores); past it the kept
// lines start over rather than grow without end.
constexpr std::size_t kKeptLines = 1024;

struct ScriptRules {
  hb_script_t script;
  const char* language;
};
ScriptRules RulesOf(TextScript script) {
  switch (script) {
    case TextScript::Latin: return {HB_SCRIPT_LATIN, "en"};
    case TextScript::Devanagari: return {HB_SCRIPT_DEVANAGARI, "hi"};
    case TextScript::Bengali: return {HB_SCRIPT_BENGALI, "bn"};
    case TextScript::Tamil: return {HB_SCRIPT_TAMIL, "ta"};
    case TextScript::Telugu: return {HB_SCRIPT_TELUGU, "te"};
  }
  return {HB_SCRIPT_LATIN, "en"};
}

// Latin is laid out letter by letter with the font's own advances, no kerning and no ligatures, as the UI's
// layouts were sized for; the Indian scripts keep every feature, since they are unreadable without them.
const hb_feature_t kLatinFeatures[] = {
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

}  // namespace

std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    std::uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(ok ? cp : '?');
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

TextShaper::TextShaper(const FontSet& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

const ShapedLine& TextShaper::Shape(std::string_view line) {
  if (const auto kept = lines_.find(line); kept != lines_.end()) return kept->second;
  if (lines_.size() >= kKeptLines) lines_.clear();
  ShapedLine& shaped = lines_[std::string(line)];
  if (fonts_.font_count() == 0) return shaped;
  const std::vector<std::uint32_t> text = DecodeUtf8(line);
  const auto covers = [this](TextScript script, std::uint32_t c) {
    return fonts_.Covers(fonts_.FontFor(script), c);
  };
  for (const TextRun& run : SplitByScript(text, covers)) ShapeRun(text, run, shaped);
  return shaped;
}

void TextShaper::ShapeRun(const std::vector<std::uint32_t>& text, const TextRun& run, ShapedLine& out) {
  const int font = fonts_.FontFor(run.script);
  const ScriptRules rules = RulesOf(run.script);
  hb_buffer_clear_contents(buffer_);
  // The whole line goes in as context, so a run's edges shape as they would inside the sentence.
  hb_buffer_add_utf32(buffer_, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(run.begin),
                      static_cast<int>(run.end - run.begin));
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer_, rules.script);
  hb_buffer_set_language(buffer_, hb_language_from_string(rules.language, -1));
  const bool latin = run.script == TextScript::Latin;
  hb_shape(fonts_.shaping_font(font), buffer_, latin ? kLatinFeatures : nullptr,
           latin ? static_cast<unsigned>(std::size(kLatinFeatures)) : 0u);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph g;
    g.font = font;
    g.glyph = infos[i].codepoint;
    g.offset = {static_cast<float>(positions[i].x_offset) / 64.0f, static_cast<float>(positions[i].y_offset) / 64.0f};
    g.advance = static_cast<float>(positions[i].x_advance) / 64.0f;
    out.glyphs.push_back(g);
    out.advance += g.advance;
  }
}

}  // namespace engine
