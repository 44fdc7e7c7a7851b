#include "game/scenes/match_captions.h"

#include <utility>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/match_build.h"
#include "game/sound/caption_placement.h"
#include "game/sound/commentary_caption.h"
#include "game/sound/commentary_lines.h"

namespace match_build {

namespace {

// What lies along the bottom of the match screens, by layout: the caption rises above whichever of them is shown.
const std::pair<const char*, const char*> kBelowCaption[] = {
    {files::kScorePanel, "scoreBar"},   {files::kScorePanel, "overInfo"},   {files::kPlayControls, "ShotBtn0"},
    {files::kPlayControls, "ShotBtn1"}, {files::kPlayControls, "ShotBtn2"}, {files::kToss, "_TossBox"},
    {files::kToss, "_tossbox2"},        {files::kIntro, "_MatchIntroBox"},  {files::kStartMatch, "StartMatchBtn"},
};

}  // namespace

void BuildCaptions(Build& b) {
  const engine::UiLayout& l = b.Load(kCaptionsLayout, b.screens);
  CommentaryCaption& caption = l.root().AddComponent<CommentaryCaption>();
  caption.box = &l.Object("captionBox");
  caption.text = &l.Get<engine::Text>("captionText");
  caption.lines = CommentaryTexts(SharedCommentaryLines(b.data.assets));

  CaptionPlacement& place = l.root().AddComponent<CaptionPlacement>();
  place.box = caption.box->GetComponent<engine::RectTransform>();
  // Above the score bar it reads under the play; above the shot buttons it would hide the striker and his
  // stumps, so there it goes up under the top of the screen, below the target banner and clear of the hint.
  place.ceiling = 300.0f;
  place.top_margin = 150.0f;
  // A screen that was not built (the caption on its own) has nothing to stay clear of; a missing id in one that
  // was is the layout's error.
  for (const auto& [file, id] : kBelowCaption) {
    const auto layout = b.layouts.find(file);
    if (layout != b.layouts.end())
      place.panels.push_back(layout->second.Object(id).GetComponent<engine::RectTransform>());
  }
}

}  // namespace match_build
