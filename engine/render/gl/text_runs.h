#pragma once
// A line of text cut into runs that one font draws: the commentary and the captions come in Latin, Devanagari,
// Bengali, Tamil and Telugu, and each of those needs its own font and its own shaping rules. Spaces, digits and
// punctuation belong to no script and stay with the run around them, where that run's font has them, so a
// sentence does not break into pieces at every space.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

// Latin stands for everything the UI's main font covers (Latin, Greek, Cyrillic, symbols).
enum class TextScript { Latin, Devanagari, Bengali, Tamil, Telugu };
inline constexpr int kTextScriptCount = 5;

struct TextRun {
  TextScript script = TextScript::Latin;
  std::size_t begin = 0, end = 0;  // code point indices, end excluded

  bool operator==(const TextRun&) const = default;
};

// Whether the font chosen for a script has a glyph for a code point.
using ScriptCovers = std::function<bool(TextScript, std::uint32_t)>;

// The runs of `text`, in order and covering it. A character of no script joins the run before it (or, at the
// start, the first run after it) when `covers` says that run's font has it, and the Latin font's run otherwise.
std::vector<TextRun> SplitByScript(std::span<const std::uint32_t> text, const ScriptCovers& covers);

}  // namespace engine
