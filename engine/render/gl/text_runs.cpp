#include "engine/render/gl/text_runs.h"

#include <optional>

namespace engine {

namespace {

// nullopt for the characters of no script: spaces, digits, punctuation, general symbols, joiners, combining
// marks, and the dandas that Devanagari, Bengali, Tamil and Telugu text all end sentences with.
std::optional<TextScript> ScriptOf(std::uint32_t c) {
  if (c == 0x0964 || c == 0x0965 || c == 0x0951 || c == 0x0952) return std::nullopt;
  if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF)) return TextScript::Devanagari;
  if (c >= 0x0980 && c <= 0x09FF) return TextScript::Bengali;
  if (c >= 0x0B80 && c <= 0x0BFF) return TextScript::Tamil;
  if (c >= 0x0C00 && c <= 0x0C7F) return TextScript::Telugu;
  const bool ascii_letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (c < 0x80) return ascii_letter ? std::optional(TextScript::Latin) : std::nullopt;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return std::nullopt;
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x1CD0 && c <= 0x1CFF) || (c >= 0x2000 && c <= 0x206F) ||
      (c >= 0x20A0 && c <= 0x20CF) || c == 0x2212 || c == 0x25CC) {
    return std::nullopt;
  }
  return TextScript::Latin;
}

}  // namespace

std::vector<TextRun> SplitByScript(std::span<const std::uint32_t> text, const ScriptCovers& covers) {
  std::vector<std::optional<TextScript>> own(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) own[i] = ScriptOf(text[i]);

  std::optional<TextScript> around;  // the script of the last character that had one, else of the first
  for (std::size_t i = 0; !around && i < text.size(); ++i) around = own[i];

  std::vector<TextRun> runs;
  for (std::size_t i = 0; i < text.size(); ++i) {
    TextScript script = TextScript::Latin;
    if (own[i]) {
      script = *own[i];
      around = script;
    } else {
      if (around && covers(*around, text[i])) script = *around;
    }
    if (!runs.empty() && runs.back().script == script) {
      runs.back().end = i + 1;
    } else {
      runs.push_back({script, i, i + 1});
    }
  }
  return runs;
}

}  // namespace engine
