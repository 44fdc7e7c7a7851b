#pragma once
// The UI's fonts, one per script: DejaVu Sans Bold for Latin, as the UI has always looked, and the Noto face of
// each Indian script the commentary speaks. All are opened at one base pixel size; texts of any size are these
// glyphs scaled. A script whose font file is missing says so once and is drawn with the Latin font, which shows
// its letters as empty boxes but keeps everything else on the screen working.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/text_runs.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// For each script, the font files to try in order (a bold face first, its regular one after).
using FontFiles = std::array<std::vector<std::string>, kTextScriptCount>;
// The files this system's packages install (fonts-dejavu-core, fonts-noto-core).
FontFiles DefaultFontFiles();

class FontSet {
 public:
  static constexpr int kBaseSize = 48;  // pixels the glyphs are shaped and rasterised at

  FontSet() = default;
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Opens the fonts; false with the reason only when no Latin font opens, since nothing could be drawn then.
  bool Load(const FontFiles& files, std::string& error);

  // Fonts are numbered from 0, the Latin font; a script without a font of its own answers 0.
  int FontFor(TextScript script) const { return font_of_script_[static_cast<std::size_t>(script)]; }
  int font_count() const { return static_cast<int>(fonts_.size()); }
  FT_FaceRec_* face(int font) const { return fonts_[static_cast<std::size_t>(font)].face; }
  hb_font_t* shaping_font(int font) const { return fonts_[static_cast<std::size_t>(font)].shaping; }
  const std::string& path(int font) const { return fonts_[static_cast<std::size_t>(font)].path; }
  bool Covers(int font, std::uint32_t codepoint) const;

  // The Latin font's ascent and descent at the base size, which set a line's height whatever its script.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }

 private:
  struct Font {
    std::string path;
    FT_FaceRec_* face = nullptr;
    hb_font_t* shaping = nullptr;
  };
  // The index of the font at `path`, opening it if no script has yet; -1 when it cannot be read.
  int Open(const std::string& path);
  void Close();

  FT_LibraryRec_* library_ = nullptr;
  std::vector<Font> fonts_;
  std::array<int, kTextScriptCount> font_of_script_{};
  float ascent_ = 0.0f, descent_ = 0.0f;
};

}  // namespace engine
