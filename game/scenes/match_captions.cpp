#include "game/scenes/match_captions.h"

#include "engine/ui/text.h"
#include "game/presentation/commentary_caption.h"
#include "game/presentation/commentary_lines.h"
#include "game/scenes/match_build.h"

namespace match_build {

void BuildCaptions(Build& b) {
  const engine::UiLayout& l = b.Load(kCaptionsLayout, b.screens);
  CommentaryCaption& caption = l.root().AddComponent<CommentaryCaption>();
  caption.box = &l.Object("captionBox");
  caption.text = &l.Get<engine::Text>("captionText");
  caption.lines = CommentaryTexts(SharedCommentaryLines(b.data.assets));
}

}  // namespace match_build
