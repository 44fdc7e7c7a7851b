/*
 * Holds one line of text as whole UTF-8 sequences and mirrors it into a text element. Text from
 * set_text and ApplyTyping passes through CleanLine first, so the byte-wise counting, cutting and
 * deleting can find character boundaries by continuation bytes alone. Focus and Unfocus only ask
 * the UI system, which calls BeginEdit and EndEdit in turn. Setters refresh the view without
 * running handlers; ApplyTyping and EndEdit run them.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Length of the UTF-8 sequence starting with `lead`, or 0 if it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0x80 to 0xC1 falls through to 0: continuation bytes, and two leads that could only start
  // overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string InputField::CleanLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = SequenceLength(lead);
    // Checking the length first keeps the loop inside the text: a three-byte lead with one byte
    // left after it is dropped.
    bool valid = n > 0 && i + n <= text.size();
    for (std::size_t k = 1; valid && k < n; ++k) valid = IsContinuation(static_cast<unsigned char>(text[i + k]));
    if (!valid) {
      ++i;  // a stray byte is dropped; what follows may still be good
      continue;
    }
    const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
    if (!control) out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

std::size_t InputField::CountCharacters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

void InputField::Truncate() {
  if (character_limit_ <= 0) return;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text_[i]))) continue;
    // With limit 2, the characters a, é, b take 1, 2 and 1 bytes; the cut comes at byte 3, never
    // inside é.
    if (chars == static_cast<std::size_t>(character_limit_)) {
      text_.resize(i);
      return;
    }
    ++chars;
  }
}

void InputField::RefreshView() {
  if (Text* view = text_view_.get()) view->SetText(text_.empty() && !editing_ ? placeholder_ : text_);
}

void InputField::set_text(std::string_view text) {
  text_ = CleanLine(text);
  Truncate();
  RefreshView();
}

void InputField::set_character_limit(int limit) {
  character_limit_ = limit < 0 ? 0 : limit;
  Truncate();
  RefreshView();
}

void InputField::set_placeholder(std::string text) {
  placeholder_ = std::move(text);
  RefreshView();
}

void InputField::set_text_view(Text* view) {
  text_view_ = MakeWeak(view);
  RefreshView();
}

void InputField::Focus() { world().GetSystem<UiSystem>().Focus(this); }

void InputField::Unfocus() {
  if (UiSystem* ui = world().FindSystem<UiSystem>(); ui && ui->focused_field() == this) ui->Focus(nullptr);
}

void InputField::BeginEdit() {
  editing_ = true;
  RefreshView();
}

void InputField::EndEdit() {
  if (!editing_) return;
  // Cleared before the handlers run, so a handler that causes another EndEdit does not run them
  // twice.
  editing_ = false;
  RefreshView();
  on_end_edit_.Invoke(text_);
}

void InputField::ApplyTyping(std::string_view typed, int backspaces) {
  const std::string before = text_;
  for (int i = 0; i < backspaces && !text_.empty(); ++i) {
    while (!text_.empty() && IsContinuation(static_cast<unsigned char>(text_.back()))) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
  }
  const std::string clean = CleanLine(typed);
  // Without a limit, room becomes the byte count of the clean text, which is never below its
  // character count, so all of it fits.
  const std::size_t limit =
      character_limit_ <= 0 ? clean.size() + CountCharacters(text_) : static_cast<std::size_t>(character_limit_);
  const std::size_t have = CountCharacters(text_);
  std::size_t room = have >= limit ? 0 : limit - have;
  for (std::size_t i = 0; i < clean.size() && room > 0; --room) {
    std::size_t n = 1;
    while (i + n < clean.size() && IsContinuation(static_cast<unsigned char>(clean[i + n]))) ++n;
    text_.append(clean, i, n);
    i += n;
  }
  // A Backspace and the same letter in one call leave the text equal, and no handler runs.
  if (text_ != before) {
    RefreshView();
    on_value_changed_.Invoke(text_);
  }
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::OnCloned() {
  editing_ = false;
}

}  // namespace engine
