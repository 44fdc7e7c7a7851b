/*
 * Checks that the match's caption follows the commentator's voice: a line's text shows while its
 * clip plays, gives way to a newer line's, and is gone once the clip has ended. Make stores the
 * settings, then builds the caption and a commentator in one world, so a test calls it before
 * anything is spoken. The expected text is looked up by the name of the clip that is playing, and
 * Shown steps one frame before it reads the caption.
 */
#include "game/sound/commentary_caption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/scenes/game_data.h"
#include "game/scenes/match_build.h"
#include "game/scenes/match_captions.h"
#include "game/sound/commentary_lines.h"
#include "game/sound/commentator.h"
#include "tests/support/presentation_fixture.h"

namespace {


// The match's caption as its builder makes it, and a commentator speaking the shipped lines in `language`.
class CommentaryCaptionTest : public PresentationTest {
 protected:
  CommentaryCaptionTest() {
    world.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::SilentAudioBackend>());
  }

  // With nullopt the captions key is not written, so a value already in the store stays in force;
  // a test of the absent key has to delete it first.
  void Make(std::optional<int> captions_key, int language = 0) {
    if (captions_key) engine::KeyValueStore::Instance().SetInt(PrefsKeys::captions, *captions_key);
    engine::KeyValueStore::Instance().SetInt(PrefsKeys::commentryId, language);
    match_build::Build b(world, data);
    b.screens = &world.CreateObject("MatchScreens");
    match_build::BuildCaptions(b);
    const engine::UiLayout& layout = b.Layout(match_build::kCaptionsLayout);
    box = &layout.Object("captionBox");
    text = &layout.Get<engine::Text>("captionText");

    engine::SceneObject& voice = world.CreateObject("Commentator");
    commentator = &voice.AddComponent<Commentator>();
    commentator->_ac = &voice.AddComponent<engine::AudioSource>();
    LoadCommentary(*commentator, kAssets);
    world.FlushCreated();
  }
  // What the caption shows after the frame that follows; empty when hidden.
  std::string Shown() {
    world.Step(kFrame);
    return box->active_in_hierarchy() ? text->text() : std::string();
  }
  std::string Playing() const { return commentator->_ac->clip()->name(); }
  // at() throws for a clip name that has no text, so an unknown clip fails the test instead of
  // giving an empty string that would match a hidden caption.
  const std::string& TextOf(const std::string& clip) const { return texts.at(clip); }

  GameData data = LoadGameData(kAssets);
  std::unordered_map<std::string, std::string> texts = CommentaryTexts(SharedCommentaryLines(kAssets));
  engine::SceneObject* box = nullptr;
  engine::Text* text = nullptr;
  Commentator* commentator = nullptr;
};

TEST_F(CommentaryCaptionTest, ALinesCaptionShowsWhileItPlaysIsReplacedByANewerLineAndHidesWhenItEnds) {
  Make(std::nullopt, 2);
  EXPECT_EQ(Shown(), "") << "nothing said yet";

  commentator->SayFour();
  const std::string four = Playing();
  EXPECT_EQ(four.rfind("bn/four/", 0), 0u) << "the stored language speaks";
  EXPECT_EQ(Shown(), TextOf(four));
  RunToReal(world.time().unscaled_time + 0.5);
  EXPECT_EQ(Shown(), TextOf(four)) << "still playing";

  commentator->SaySix();
  const std::string six = Playing();
  EXPECT_EQ(Shown(), TextOf(six)) << "the newer line cuts the older and its caption";

  // Read while the six is still the source's clip; the extra 0.1 s below puts the next look past
  // its end.
  const double length = commentator->_ac->clip()->length();
  RunToReal(world.time().unscaled_time + length + 0.1);
  EXPECT_EQ(Shown(), "") << "hidden once the line has ended";
}

TEST_F(CommentaryCaptionTest, TheStoredKeyTurnsCaptionsOffOnlyWithZero) {
  struct Case {
    std::optional<int> stored;
    bool shown;
  };
  // The 7 shows that a value other than 0 and 1 counts as on.
  for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{7, true}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    engine::KeyValueStore::Instance().DeleteKey(PrefsKeys::captions);
    Make(c.stored);
    commentator->TossStart();
    EXPECT_EQ(Shown().empty(), !c.shown);
    // Make adds another MatchScreens and Commentator to the same world on each pass, so the old
    // roots go before the next case.
    for (engine::SceneObject* root : world.current_scene().roots()) root->Destroy();
    world.Step(kFrame);
  }
}

}  // namespace
