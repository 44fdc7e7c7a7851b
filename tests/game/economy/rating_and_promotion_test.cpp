// The rating dialog and the promotion panel: what is stored, which store pages open (through the platform's
// opener, which receives only checked addresses), and the panel that closes itself from its third opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform_system.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/text.h"
#include "game/economy/custom_ads_panel.h"
#include "game/economy/rate_us.h"
#include "tests/game/economy/economy_fixture.h"

namespace {

// Runs the rating dialog and the promotion panel on objects wired by hand, without layout files,
// and reads the results from the store, the active flags and a recording opener. The opener
// replaces the platform's own in the constructor, so a store page becomes an entry in a list that
// tests clear between rounds. Dialog() builds a fresh dialog each time, while the saved rating
// stays in the store and shapes how the next one starts.
class Rating : public EconomyTest {
 protected:
  Rating() {
    auto& platform = world.GetSystem<engine::PlatformSystem>();
    platform.config().store_id = "app.velmora.cricket";
    opener = &platform.SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>());
  }
  RateUs& Dialog() {
    engine::SceneObject& o = world.CreateObject("rate us");
    RateUs& r = o.AddComponent<RateUs>();
    for (int i = 0; i < 5; ++i) {
      r.Stars.push_back(&world.CreateObject("star" + std::to_string(i), &o));
      // The stars start dark, so Lit() counts just those the dialog has turned on.
      r.Stars.back()->SetActive(false);
    }
    r.messageText = &world.CreateObject("message", &o).AddComponent<engine::Text>();
    r.ThanksDialogue = &world.CreateObject("thanks", &o);
    r.closeBtn = &world.CreateObject("close", &o);
    // Flushed last, once the stars, the text and the controls are all in place.
    world.FlushCreated();
    return r;
  }
  static int Lit(const RateUs& r) {
    int n = 0;
    for (const engine::SceneObject* s : r.Stars) n += s->active_self();
    return n;
  }
  engine::RecordingUrlOpener* opener = nullptr;
};

TEST_F(Rating, ALowRatingThanksWithoutTheStoreAndThreeStarsOrMoreOpenTheGamesPage) {
  struct Case {
    int stars;
    bool store_page;
  };
  // The store is not cleared between cases: the second dialog starts with 2 saved and the third
  // with 3, and neither may show its thanks before a new choice. Three is the threshold, so 2
  // stars open no page and 3 open one.
  for (const Case c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars");
    opener->Clear();
    RateUs& r = Dialog();
    world.Step(kFrame);
    EXPECT_FALSE(r.ThanksDialogue->active_self());
    r.StarRating(c.stars);
    EXPECT_EQ(store().GetInt(PrefsKeys::StarRating), c.stars);
    // At 60 frames a second this is about 2.17 s, just past the close control's delay.
    Frames(130);
    EXPECT_EQ(Lit(r), c.stars);
    EXPECT_TRUE(r.ThanksDialogue->active_self());
    EXPECT_TRUE(r.closeBtn->active_self()) << "the close control comes after 2 s";
    ASSERT_EQ(opener->opened().size(), c.store_page ? 1u : 0u);
    if (c.store_page) {
      EXPECT_EQ(opener->opened()[0], "market://details?id=app.velmora.cricket");
    }
    r.object().Destroy();
    world.Step(kFrame);
  }
}

TEST_F(Rating, ShownAgainAfterALowRatingItAsksWhetherThePlayerChangedHisMind) {
  // Saved before the dialog is made, so it finds the earlier rating when it starts.
  store().SetInt(PrefsKeys::StarRating, 2);
  RateUs& r = Dialog();
  Frames(30);
  EXPECT_EQ(r.messageText->text(), RateUs::kChangedYourMind);
  EXPECT_EQ(Lit(r), 2);
  EXPECT_FALSE(r.ThanksDialogue->active_self());
  // Restoring the two stars is not a new choice, so no page may open.
  EXPECT_TRUE(opener->opened().empty());
}

TEST_F(Rating, ThePromotionShowsAtTwoOpeningsOfARunAndOpensTheChosenGamesPage) {
  // The count is static and outlives the panel, so it is zeroed here and again at the end to keep
  // tests independent of their order.
  CustomAdsPanel::AdShown = 0;
  engine::SceneObject& panel = world.CreateObject("promotion");
  // Hidden before the component is added, so the first opening is the one the loop makes.
  panel.SetActive(false);
  CustomAdsPanel& promo = panel.AddComponent<CustomAdsPanel>();
  promo._mainPanel = &panel;
  promo.TitleText = &world.CreateObject("title", &panel).AddComponent<engine::Text>();
  for (const char* link : {"app.velmora.golf", "app.velmora.tennis"}) {
    CustomAd& ad = world.CreateObject(link).AddComponent<CustomAd>();
    ad.Title = std::string("title of ") + link;
    ad.Link = link;
    promo.AllAds.push_back(&ad);
  }
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    opener->Clear();
    panel.SetActive(true);
    world.Step(kFrame);
    // Openings 1 and 2 stay up after their first frame; the third has already hidden itself by
    // then.
    EXPECT_EQ(panel.active_self(), opening <= 2);
    if (opening <= 2) {
      // The panel picks the advertisement, so the expected title and link are looked up by its own
      // index.
      const CustomAd& shown = *promo.AllAds[static_cast<std::size_t>(promo.currentAd)];
      EXPECT_EQ(promo.TitleText->text(), shown.Title);
      promo.OpenLink();
      ASSERT_EQ(opener->opened().size(), 1u);
      EXPECT_EQ(opener->opened()[0], "market://details?id=" + shown.Link);
      // The panel has to be hidden again, or the next SetActive(true) would change nothing and not
      // count as an opening.
      promo.CloseAD();
      EXPECT_FALSE(panel.active_self());
    }
  }
  CustomAdsPanel::AdShown = 0;
}

}  // namespace
