/*
 * Opens each distinct font file once, as a FreeType face paired with a HarfBuzz font, and maps
 * every script to an index in fonts_. Load closes the previous set first, so pointers obtained
 * from face() or shaping_font() do not survive a reload. The Latin script has to be the first one
 * loaded: the fallback index 0 and the line metrics both rely on its font being at the front.
 */
#include "engine/render/gl/font_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kNotoFolder = "/usr/share/fonts/truetype/noto/";

std::vector<std::string> NotoFaces(const std::string& script) {
  // "Tamil" gives NotoSansTamil-Bold.ttf, then NotoSansTamil-Regular.ttf, both in the Noto folder.
  return {kNotoFolder + ("NotoSans" + script) + "-Bold.ttf", kNotoFolder + ("NotoSans" + script) + "-Regular.ttf"};
}

const char* ScriptName(TextScript script) {
  switch (script) {
    case TextScript::Latin: return "Latin";
    case TextScript::Devanagari: return "Devanagari";
    case TextScript::Bengali: return "Bengali";
    case TextScript::Tamil: return "Tamil";
    case TextScript::Telugu: return "Telugu";
  }
  return "?";
}

}  // namespace

FontFiles DefaultFontFiles() {
  FontFiles files;
  files[static_cast<std::size_t>(TextScript::Latin)] = {kLatinFont};
  for (const TextScript script : {TextScript::Devanagari, TextScript::Bengali, TextScript::Tamil, TextScript::Telugu}) {
    files[static_cast<std::size_t>(script)] = NotoFaces(ScriptName(script));
  }
  return files;
}

FontSet::~FontSet() { Close(); }

void FontSet::Close() {
  for (Font& font : fonts_) {
    // The shaping font holds its own reference to the face, so both are released, and the library
    // goes last because the faces belong to it.
    if (font.shaping) hb_font_destroy(font.shaping);
    if (font.face) FT_Done_Face(font.face);
  }
  fonts_.clear();
  if (library_) FT_Done_FreeType(library_);
  library_ = nullptr;
}

int FontSet::Open(const std::string& path) {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    // Scripts that name the same file share one font, so font_count() can be less than the number
    // of scripts.
    if (fonts_[i].path == path) return static_cast<int>(i);
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library_, path.c_str(), 0, &face)) return -1;
  // A width of 0 means the same as the height.
  FT_Set_Pixel_Sizes(face, 0, kBaseSize);
  hb_font_t* shaping = hb_ft_font_create_referenced(face);
  // Hinted advances, as the glyphs are rasterised: a shaped line is exactly as wide as the pixels drawn.
  hb_ft_font_set_load_flags(shaping, FT_LOAD_DEFAULT);
  fonts_.push_back({path, face, shaping});
  return static_cast<int>(fonts_.size()) - 1;
}

bool FontSet::Load(const FontFiles& files, std::string& error) {
  Close();
  if (FT_Init_FreeType(&library_)) {
    // Nulled so that Close does not shut down a library that never started.
    library_ = nullptr;
    error = "the font library would not start";
    return false;
  }
  for (int s = 0; s < kTextScriptCount; ++s) {
    const auto script = static_cast<TextScript>(s);
    const std::vector<std::string>& candidates = files[static_cast<std::size_t>(s)];
    int font = -1;
    for (const std::string& path : candidates) {
      // A file that fails adds nothing to fonts_, so the next candidate can simply be tried.
      if ((font = Open(path)) >= 0) break;
    }
    if (font < 0 && script == TextScript::Latin) {
      error = "the font '" + (candidates.empty() ? std::string() : candidates.front()) + "' could not be read";
      Close();
      return false;
    }
    if (font < 0) {
      Log::Warning(std::string("no font for ") + ScriptName(script) + " text ('" +
                   (candidates.empty() ? std::string() : candidates.front()) +
                   "' could not be read): it is drawn with the Latin font");
      // Index 0 exists here because a failed Latin font has already ended the load.
      font = 0;
    }
    font_of_script_[static_cast<std::size_t>(s)] = font;
  }
  const FT_Face latin = fonts_.front().face;
  // FreeType gives these in 64ths of a pixel: 2880 would be 45 pixels. The descender is negative
  // below the baseline, so it is negated to make descent_ a positive distance.
  ascent_ = static_cast<float>(latin->size->metrics.ascender) / 64.0f;
  descent_ = -static_cast<float>(latin->size->metrics.descender) / 64.0f;
  return true;
}

bool FontSet::Covers(int font, std::uint32_t codepoint) const {
  // Glyph index 0 is the font's missing-glyph box, so it counts as not covered.
  return FT_Get_Char_Index(face(font), codepoint) != 0;
}

}  // namespace engine
