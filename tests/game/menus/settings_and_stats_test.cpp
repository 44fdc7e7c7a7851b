// The settings panel (volumes through the mixer, quality to the renderer), the commentary language and the
// career statistics, from a fresh store, after matches and from stored values no play could leave.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/core/prefs_keys.h"
#include "game/menus/commentry_settings.h"
#include "game/menus/options_menu.h"
#include "game/menus/stats_manager.h"
#include "menus_fixture.h"

namespace {

// Drives the settings panel, the language list and the career statistics on elements made one at a
// time, and compares what they show with the store, the audio mixer and the renderer. A test
// writes the store first, then calls a helper that wires a component and steps the world once, and
// in that step the component takes up the stored values. Later changes go through the component's
// own methods. Nothing but the store, the world's systems and the log lasts from one built panel
// to the next, so a second panel in the same test acts as a later visit.
template <typename T>
T* Element(engine::World& world, const char* name) {
  return &world.CreateObject(name).AddComponent<T>();
}

class Settings : public MenusTest {
 protected:
  // The panel as the menu builds it; it applies the stored settings when it starts, then hides.
  OptionsMenu& Options() {
    engine::SceneObject& panel = world.CreateObject("settings");
    OptionsMenu& o = panel.AddComponent<OptionsMenu>();
    o.MusicSlider = Element<engine::Slider>(world, "music");
    o.SfxSlider = Element<engine::Slider>(world, "sfx");
    // The range is set before the panel starts, so the stored volume lands on a slider that
    // already has its proper ends.
    for (engine::Slider* s : {o.MusicSlider, o.SfxSlider}) s->SetRange(OptionsMenu::kMinVolume, 1.0f);
    o.musicVolText = Element<engine::Text>(world, "music text");
    o.sfxVolText = Element<engine::Text>(world, "sfx text");
    auto* group = Element<engine::ToggleGroup>(world, "quality");
    o.low = Element<engine::Toggle>(world, "low");
    o.med = Element<engine::Toggle>(world, "med");
    o.high = Element<engine::Toggle>(world, "high");
    for (engine::Toggle* t : {o.low, o.med, o.high}) t->set_group(group);
    o.captionsToggle = Element<engine::Toggle>(world, "captions");
    o.captionsText = Element<engine::Text>(world, "captions text");
    // Every field above has to be wired before this step, since the panel starts in it and fills
    // the sliders, toggles and texts.
    world.Step(kFrame);
    return o;
  }
  CommentrySettings& Languages(int count) {
    CommentrySettings& c = world.CreateObject("languages").AddComponent<CommentrySettings>();
    // The images share a name but each is an object of its own; the position in topImg is the
    // language id.
    for (int i = 0; i < count; ++i) c.topImg.push_back(Element<engine::Image>(world, "language"));
    world.Step(kFrame);
    return c;
  }
  float Mixer(const char* parameter) {
    // A parameter the mixer does not have becomes NaN, which is neither near nor equal to
    // anything, so a misspelt name fails the check instead of passing as 0.
    return world.GetSystem<engine::AudioSystem>().mixer().GetFloat(parameter).value_or(NAN);
  }
  int Quality() { return world.GetSystem<engine::RenderSystem>().quality(); }
};

TEST_F(Settings, AFreshInstallPlaysAtThreeQuartersMediumQualityAndTheFirstLanguage) {
  OptionsMenu& o = Options();
  CommentrySettings& c = Languages(2);
  EXPECT_FLOAT_EQ(o.MusicSlider->value(), 0.75f);
  EXPECT_EQ(o.musicVolText->text(), "75 %");
  EXPECT_EQ(o.sfxVolText->text(), "75 %");
  // The mixer works in decibels, 20 * log10(volume): 0.75 gives about -2.499.
  EXPECT_NEAR(Mixer("MusicVol"), -2.5f, 0.01f);
  EXPECT_NEAR(Mixer("SfxVol"), -2.5f, 0.01f);
  EXPECT_TRUE(o.med->is_on());
  EXPECT_EQ(Quality(), 2);
  EXPECT_FALSE(o.object().active_self()) << "the panel hides once it has applied the settings";
  EXPECT_EQ(c.topImg[0]->color(), c._highlight);
  EXPECT_EQ(c.topImg[1]->color(), c._normal);
}

TEST_F(Settings, SlidersAndQualityApplyAtOnceAndAreStored) {
  OptionsMenu& o = Options();
  o.MusicSlider->SetValue(1.0f);
  // The method takes no argument, so the slider must hold the new value before the call.
  o.SetMusicLevel();
  o.SfxSlider->SetValue(0.5f);
  o.SetSfxLevel();
  EXPECT_FLOAT_EQ(Mixer("MusicVol"), 0.0f);
  // Half volume is 20 * log10(0.5), about -6.02 dB, while the full volume above is exactly 0 dB.
  EXPECT_NEAR(Mixer("SfxVol"), -6.02f, 0.01f);
  EXPECT_EQ(o.sfxVolText->text(), "50 %");
  EXPECT_FLOAT_EQ(store().GetFloat(PrefsKeys::SfxVolume), 0.5f);
  o.SetQuality(3);
  EXPECT_EQ(Quality(), 3);
  EXPECT_EQ(store().GetInt(PrefsKeys::Quality), 3);
  CommentrySettings& c = Languages(3);
  c.SetCommentryLanguage(2);
  EXPECT_EQ(store().GetInt(PrefsKeys::commentryId), 2);
  EXPECT_EQ(c.topImg[2]->color(), c._highlight);
  EXPECT_EQ(c.topImg[0]->color(), c._normal);
}

TEST_F(Settings, CaptionsAreOnUntilSwitchedOffAndStayAsSwitched) {
  OptionsMenu& fresh = Options();
  EXPECT_TRUE(fresh.captionsToggle->is_on()) << "absent means on";
  EXPECT_EQ(fresh.captionsText->text(), "ON");
  fresh.SetCaptions(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().GetInt(PrefsKeys::captions, -1), 0);
  EXPECT_EQ(fresh.captionsText->text(), "OFF");
  // The old panel goes and a frame passes before the next is built, so the second panel can know
  // the choice only from the store.
  fresh.object().Destroy();
  world.Step(kFrame);
  OptionsMenu& again = Options();  // the next visit to the menu
  EXPECT_FALSE(again.captionsToggle->is_on());
  EXPECT_EQ(again.captionsText->text(), "OFF");
}

// Values no control of the game stores are read as the nearest sound one, and the key is named.
TEST_F(Settings, StoredValuesOutOfRangeAreReadAsTheNearestSoundOneWithTheKeyNamed) {
  struct Case {
    const char* key;
    // A float holds the value for both kinds of key; is_float picks the setter, and an integer row
    // is cast back.
    float stored;
    bool is_float;
    int quality, language;  // what the engine and the highlight end up at
    float music;
    const char* says;
  };
  // A value out of range goes to the closer end: quality 7 to 3 and -4 to 0, volume 250 to 1.
  // Language 9 becomes 1 because the list is built with two entries. NaN has no closer end, so the
  // volume falls back to the 0.75 of a fresh install.
  const Case cases[] = {
      {"Quality", 1, false, 1, 0, 0.75f, nullptr},  // a real engine level: it runs, the medium toggle shows
      {"Quality", 7, false, 3, 0, 0.75f, "stored \"Quality\" is 7, outside 0 to 3; read as 3"},
      {"Quality", -4, false, 0, 0, 0.75f, "stored \"Quality\" is -4, outside 0 to 3; read as 0"},
      {"commentryId", 9, false, 2, 1, 0.75f, "stored \"commentryId\" is 9, outside 0 to 1; read as 1"},
      {"MusicVolume", -1, true, 2, 0, OptionsMenu::kMinVolume, "stored \"MusicVolume\" is -1"},
      {"MusicVolume", 250, true, 2, 0, 1.0f, "stored \"MusicVolume\" is 250"},
      {"MusicVolume", NAN, true, 2, 0, 0.75f, "stored \"MusicVolume\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    // Clears all three keys, not just the one under test; otherwise the quality of -4 would still
    // be stored in the language case, which expects the default of 2.
    for (const char* key : {"Quality", "commentryId", "MusicVolume"}) store().DeleteKey(key);
    if (c.is_float) {
      store().SetFloat(c.key, c.stored);
    } else {
      // The NaN row never comes here, which matters because converting NaN to int is undefined.
      store().SetInt(c.key, static_cast<int>(c.stored));
    }
    OptionsMenu& o = Options();
    CommentrySettings& l = Languages(2);
    EXPECT_EQ(Quality(), c.quality);
    // Three toggles stand for four levels: 0 shows low, 3 shows high, and both 1 and 2 show
    // medium.
    EXPECT_TRUE(c.quality == 0 ? o.low->is_on() : c.quality == 3 ? o.high->is_on() : o.med->is_on());
    EXPECT_EQ(l.topImg[static_cast<std::size_t>(c.language)]->color(), l._highlight);
    EXPECT_FLOAT_EQ(o.MusicSlider->value(), c.music);
    // The decibel formula gives minus infinity at 0 and NaN for a negative or NaN volume, so a
    // finite level shows that the value was corrected before it reached the mixer.
    EXPECT_TRUE(std::isfinite(Mixer("MusicVol")));
    if (c.says) {
      // The log gathers messages over all cases; each expected text names its key and value, so an
      // earlier case's message cannot satisfy a later one.
      EXPECT_TRUE(log.Contains(c.says)) << c.says;
    }
    o.object().Destroy();
    l.object().Destroy();
    world.Step(kFrame);
  }
}

class Statistics : public MenusTest {
 protected:
  // Hides the fixture's Panel(name, active) inside this class, so a plain Panel here is the
  // statistics panel.
  StatsManager& Panel() {
    StatsManager& s = world.CreateObject("stats").AddComponent<StatsManager>();
    s.mWonText = Element<engine::Text>(world, "won");
    s.mLostText = Element<engine::Text>(world, "lost");
    s.mWinRateText = Element<engine::Text>(world, "rate");
    s.mFoursText = Element<engine::Text>(world, "fours");
    s.mSixesText = Element<engine::Text>(world, "sixes");
    s.mWicketsText = Element<engine::Text>(world, "wickets");
    s.mTotalScoreText = Element<engine::Text>(world, "runs");
    s.mHighestScoreText = Element<engine::Text>(world, "highest");
    s.mOversPlayedText = Element<engine::Text>(world, "overs");
    s.XpText = Element<engine::Text>(world, "xp");
    world.Step(kFrame);
    return s;
  }
};

TEST_F(Statistics, TheCareerFiguresFromAFreshStoreAndAfterMatches) {
  struct Case {
    int won, lost, balls, xp;  // -1: never stored
    const char *won_text, *rate, *overs, *xp_text;
  };
  // Overs are whole sixes with the rest after the point: 45 balls are 7.3, 601 are 100.1 and 5 are
  // 0.5. The win rate is won over won plus lost: 2 of 3 gives 66.66667%. With no match at all it
  // must read 0% rather than divide by zero, and -5 won counts as 0 of 2.
  const Case cases[] = {
      {-1, -1, -1, -1, "0", "0%", "0.0", "0"},      {0, 3, 6, 40, "0", "0%", "1.0", "40"},
      {1, 0, 45, -1, "1", "100%", "7.3", "0"},      {2, 1, 5, 250, "2", "66.66667%", "0.5", "250"},
      {3, 1, 601, -1, "3", "75%", "100.1", "0"},    {-5, 2, -12, -3, "0", "0%", "0.0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.won) + "/" + std::to_string(c.lost) + "/" + std::to_string(c.balls));
    const std::pair<std::string_view, int> figures[] = {
        {PrefsKeys::mWon, c.won}, {PrefsKeys::mLost, c.lost}, {PrefsKeys::mBallsPlayed, c.balls}, {PrefsKeys::Xp, c.xp}};
    for (const auto& [key, value] : figures) {
      // -1 means an absent key in this table, so the damaged row uses other negative numbers.
      if (value == -1) {
        store().DeleteKey(key);
      } else {
        store().SetInt(key, value);
      }
    }
    StatsManager& s = Panel();
    EXPECT_EQ(s.mWonText->text(), c.won_text);
    EXPECT_EQ(s.mWinRateText->text(), c.rate);
    EXPECT_EQ(s.mOversPlayedText->text(), c.overs);
    // No case writes the fours, so they read 0 in every row of the table.
    EXPECT_EQ(s.mFoursText->text(), "0");
    EXPECT_EQ(s.XpText->text(), c.xp_text) << "the experience the wheel and the reward box paid";
    s.object().Destroy();
    world.Step(kFrame);
  }
  EXPECT_TRUE(log.Contains("stored \"mWon\" is -5")) << "a negative count is read as none, with the key named";
}

}  // namespace
