#pragma once
// A single line of text the player types: tapping the field starts editing (the phone shows its keyboard),
// typed text is appended, Backspace removes the last character, Return or a tap anywhere else ends editing
// and runs the end-edit handlers with the text. Control characters and broken UTF-8 never get in, and the
// character limit counts characters, not bytes.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/weak_ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_callbacks.h"

namespace engine {

class Text;

class InputField : public Selectable {
 public:
  const std::string& text() const { return text_; }
  // Cleaned and cut to the limit; runs no handlers.
  void set_text(std::string_view text);
  // 0 means no limit; a lower limit cuts the current text.
  int character_limit() const { return character_limit_; }
  void set_character_limit(int limit);
  const std::string& placeholder() const { return placeholder_; }
  void set_placeholder(std::string text);
  // The text element that shows the text (or the placeholder while the field is empty).
  Text* text_view() const { return text_view_.get(); }
  void set_text_view(Text* view);

  bool editing() const { return editing_; }
  // Through the UI system, which keeps one field focused at a time.
  void Focus();
  void Unfocus();

  UiCallbacks<const std::string&>& on_value_changed() { return on_value_changed_; }
  UiCallbacks<const std::string&>& on_end_edit() { return on_end_edit_; }
  int AddEndEditHandler(std::function<void(const std::string&)> handler) {
    return on_end_edit_.Add(std::move(handler));
  }

  // Called by the UI system while focused.
  void BeginEdit();
  void EndEdit();
  void ApplyTyping(std::string_view typed, int backspaces);

  // Helpers, public for tests of the cleaning rules.
  static std::string CleanLine(std::string_view text);
  static std::size_t CountCharacters(std::string_view utf8);

 protected:
  void OnPointerClick(const PointerEvent& e) override;
  void OnCloned() override;

 private:
  void Truncate();
  void RefreshView();

  std::string text_;
  std::string placeholder_;
  int character_limit_ = 0;
  bool editing_ = false;
  WeakRef<Text> text_view_;
  UiCallbacks<const std::string&> on_value_changed_;
  UiCallbacks<const std::string&> on_end_edit_;
};

}  // namespace engine
