/*
 * Turns the economy data and the economy layouts into the menu's working spin, shop, daily-reward,
 * rating, promotion and advertisement panels. Each panel's builder loads one layout, adds the
 * logic components, binds the layout's elements into their fields and then hangs click handlers on
 * the buttons. The advertisement pair is built first because the spin and shop builders take it,
 * and the promotion panel comes before the shop, whose button opens it. Handlers hold pointers
 * into the world or copies of values, since the loaded data and the builders' locals are gone once
 * building ends.
 */
#include "game/scenes/menu_economy.h"

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/overlap_2d.h"
#include "engine/platform/platform_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "game/core/data_error.h"
#include "game/economy/currency_ui.h"
#include "game/economy/custom_ads_panel.h"
#include "game/economy/daily_reward.h"
#include "game/economy/daily_reward_manager.h"
#include "game/economy/economy_data.h"
#include "game/economy/rate_us.h"
#include "game/economy/reward_ad_panels.h"
#include "game/economy/reward_box.h"
#include "game/economy/rewarded_ad_controller.h"
#include "game/economy/shop_category.h"
#include "game/economy/shop_manager.h"
#include "game/economy/spin_manager.h"
#include "game/economy/spin_wheel.h"
#include "game/look/shop_pictures.h"
#include "game/scenes/menu_files.h"
#include "game/scenes/screen_binding.h"

using engine::Button;
using engine::SceneObject;
using engine::UiLayout;
using match_build::BindFields;
using match_build::BindInClone;
using match_build::InClone;
using match_build::Require;
using menu_build::MenuBuild;
using menu_build::OnClick;

namespace economy_files {
// File names for MenuBuild::Load, which looks under <assets>/ui/menu/ and keeps each layout under
// the same name. The spin's name also appears in the error texts about its segments.
inline constexpr const char* kSpin = "economy_spin.json";
inline constexpr const char* kShop = "economy_shop.json";
inline constexpr const char* kDaily = "economy_daily.json";
inline constexpr const char* kRateUs = "economy_rate_us.json";
inline constexpr const char* kPromotion = "economy_promotion.json";
inline constexpr const char* kAdRewards = "economy_ad_rewards.json";
}  // namespace economy_files

namespace {

constexpr const char* kCoinSprite = "coin/heads";

// The reward numbers the menu offers: the coins and the free spin.
constexpr int kRewardFreeCoins = 0;
constexpr int kRewardFreeSpin = 4;

// Two borrowed pointers to components on the "EconomyAds" object. The struct is small and is
// captured by value in click handlers, so they don't depend on the local in BuildEconomyPanels.
struct Ads {
  RewardedAdController* controller = nullptr;
  RewardAdPanels* panels = nullptr;

  // What a control offering a rewarded advertisement does: choose the reward, then show one, or say there is none.
  void Offer(int reward) const {
    // The reward is chosen before the advertisement starts, so the panels, which listen to the
    // controller, already hold the right number when an outcome arrives.
    panels->SetRewardNum(reward);
    if (controller->IsReady()) {
      controller->ShowAd();
    } else {
      panels->NoAdAvailable();
    }
  }
};

// Adds a new source on each call, so an object that already has one would get a second. The clip
// is given by name and by its length in seconds.
engine::AudioSource& Sound(SceneObject& o, const char* clip, double seconds) {
  engine::AudioSource& source = o.AddComponent<engine::AudioSource>();
  source.set_clip(engine::MakeClip(clip, seconds));
  return source;
}

// Captures the target's address, not the reference parameter, so the handler works after this
// function has returned. The target must live as long as the button; here both belong to the same
// layout.
void HideOnClick(const UiLayout& l, const char* button, SceneObject& target) {
  SceneObject* t = &target;
  OnClick(l.Get<Button>(button), [t] { t->SetActive(false); });
}

// An object without a RectTransform is left where it is, with no error.
void PlaceAt(SceneObject& o, float x, float y) {
  if (auto* rect = o.GetComponent<engine::RectTransform>()) rect->set_anchored_position({x, y});
}

Ads AdRewards(MenuBuild& b) {
  const UiLayout& l = b.Load(economy_files::kAdRewards);
  SceneObject& host = b.world.CreateObject("EconomyAds", b.root);
  Ads ads;
  ads.controller = &host.AddComponent<RewardedAdController>();
  ads.panels = &host.AddComponent<RewardAdPanels>();
  // UI_FIELD pairs a field with the layout element of the same name. Where the two names differ,
  // the pair is written out, as for PaidSpinBtn below.
  BindFields(*ads.panels, l, {UI_FIELD(RewardAdPanels, Reward), UI_FIELD(RewardAdPanels, Failed),
                              UI_FIELD(RewardAdPanels, Skipped)});
  ads.panels->Listen(*ads.controller);
  return ads;
}

void SpinPanel(MenuBuild& b, const EconomyData& data, const Ads& ads) {
  const UiLayout& l = b.Load(economy_files::kSpin);
  SceneObject& panel = l.Object("_spinPanel");
  // WireMenu hides the main menu's spin button while this pointer is null, so it has to be set
  // before the controls are wired.
  b.menu->_spinPanel = &panel;

  SpinWheel& wheel = l.Object("_spinWheel").AddComponent<SpinWheel>();
  wheel.prize = data.spin.prize;
  wheel.animationCurves = data.spin.animationCurves;
  // Prize i belongs to segment i, and the data and the wheel must agree exactly. With 8 prizes the
  // layout needs Segment0 to Segment7, checked here one by one, and must not have Segment8,
  // checked after the loop.
  for (std::size_t i = 0; i < wheel.prize.size(); ++i) {
    const std::string n = std::to_string(i);
    // Tested before the Get calls below, so a mismatch is reported against the prize data file
    // with both counts instead of as a missing picture or text.
    if (!l.Has("Segment" + n)) {
      throw DataError((b.data.assets / SpinWheelData::kRelativePath).string() + ": field \"prize\": " +
                      std::to_string(wheel.prize.size()) + " prizes, but the wheel in " + economy_files::kSpin +
                      " has no segment " + n);
    }
    wheel._rewardSprites.push_back(&l.Get<engine::Image>("_rewardSprites" + n));
    wheel._rewardTexts.push_back(&l.Get<engine::Text>("_rewardTexts" + n));
  }
  if (l.Has("Segment" + std::to_string(wheel.prize.size()))) {
    throw DataError((b.data.assets / SpinWheelData::kRelativePath).string() + ": field \"prize\": " +
                    std::to_string(wheel.prize.size()) + " prizes, but the wheel in " + economy_files::kSpin +
                    " has more segments");
  }
  BindFields(wheel, l, {UI_FIELD(SpinWheel, rewardPanel), UI_FIELD(SpinWheel, rewardPanelsprite),
                        UI_FIELD(SpinWheel, rewardPaneltext), UI_FIELD(SpinWheel, notEnoughCoins)});
  wheel._As = &Sound(panel, "sfx/spin_prize", 0.8);

  // The rim's markers tick as they pass under the pointer, in screen space.
  for (int i = 0; l.Has("SpinMarker" + std::to_string(i)); ++i) {
    l.Object("SpinMarker" + std::to_string(i)).AddComponent<engine::Collider2D>().SetBox({18.0f, 18.0f});
  }
  SceneObject& pointer = l.Object("SpinPointer");
  pointer.AddComponent<engine::Collider2D>().SetCircle(20.0f);
  SpinWheelArrow& arrow = pointer.AddComponent<SpinWheelArrow>();
  arrow._As = &Sound(pointer, "sfx/spin_tick", 0.05);

  SpinManager& m = panel.AddComponent<SpinManager>();
  BindFields(m, l, {UI_FIELD(SpinManager, FreeSpinBtn), UI_FIELD(SpinManager, AdSpinBtn),
                    {"PaidSpinBtn", &SpinManager::SpinBtn},
                    UI_FIELD(SpinManager, timeText), UI_FIELD(SpinManager, MainTimeTxt)});
  m.TimeToOpen = data.spin.TimeToOpen;
  m._spinPanel = &panel;
  m._spinWheel = &wheel;
  m._As = &Sound(l.Object("FreeSpinBtn"), "sfx/click", 0.1);
  // Swells the countdown text to 1.12 times its size and back, half a second each way, without
  // end. It needs MainTimeTxt, so it comes after the binding. Auto-kill is off so the same tween
  // can be paused and played again, and it starts paused.
  m.TimeAnimator = engine::Tweens::Scale(m.MainTimeTxt->transform(), {1.12f, 1.12f, 1.0f}, 0.5f)
                       .SetLoops(-1, engine::TweenLoop::PingPong)
                       .SetEase(engine::Ease::InOutSine)
                       .SetAutoKill(false);
  m.TimeAnimator.Pause();

  SpinManager* manager = &m;
  OnClick(l.Get<Button>("FreeSpinBtn"), [manager] { manager->UseFreeSpin(); });
  OnClick(l.Get<Button>("PaidSpinBtn"), [manager] { manager->UsePaidSpin(); });
  OnClick(l.Get<Button>("AdSpinBtn"), [ads] { ads.Offer(kRewardFreeSpin); });
  // Both message boxes were bound into the wheel above; dereferencing them before that BindFields
  // call would use unset pointers.
  HideOnClick(l, "RewardOkBtn", *wheel.rewardPanel);
  HideOnClick(l, "NotEnoughOkBtn", *wheel.notEnoughCoins);
}

void ShopPanel(MenuBuild& b, const EconomyData& data, const Ads& ads, SceneObject& promotion) {
  const UiLayout& l = b.Load(economy_files::kShop);
  SceneObject& panel = l.Object("_shopBox");
  b.menu->_shopBox = &panel;
  ShopManager& shop = panel.AddComponent<ShopManager>();
  BindFields(shop, l, {UI_FIELD(ShopManager, insufficientCoins), UI_FIELD(ShopManager, unlockedPanel),
                       UI_FIELD(ShopManager, ItemNameText)});
  ShopManager* s = &shop;
  // Registers the painters before the first card asks the sprite library for a shop picture by
  // name.
  match_build::RegisterShopPictures(b.data.ground.stumps);
  // Category c, tab button c and page c go together by number, and the same number is what
  // selectCategory receives.
  for (std::size_t c = 0; c < data.shop.shopPanel.size(); ++c) {
    const ShopCategoryData& category = data.shop.shopPanel[c];
    const std::string n = std::to_string(c);
    shop.btnbg.push_back(&l.Get<engine::Image>("TabBtn" + n));
    shop.btntext.push_back(&l.Get<engine::Text>("TabText" + n));
    const int tab = static_cast<int>(c);
    OnClick(l.Get<Button>("TabBtn" + n), [s, tab] { s->selectCategory(tab); });

    SceneObject& page_object = l.Object("ShopPage" + n);
    ShopCategory& page = page_object.AddComponent<ShopCategory>();
    page.categoryTag = category.categoryTag;
    const float count = static_cast<float>(category.items.size());
    for (const ShopItemData& d : category.items) {
      SceneObject& card = l.Instantiate("ShopItemCard", page_object);
      // Centres the row, 400 units from card to card. With three items, ids 0, 1 and 2 land at
      // -400, 0 and 400; with four, at -600, -200, 200 and 600. The place comes from the id, so
      // ids must run from 0 to count - 1 for the row to be centred.
      PlaceAt(card, (static_cast<float>(d.id) - (count - 1.0f) / 2.0f) * 400.0f, 0.0f);
      InClone<engine::Image>(l, card, "itemPicture")
          .set_sprite(engine::SpriteLibrary::Get(match_build::ShopPictureName(category.categoryTag, d.id)));
      ShopItem& item = card.AddComponent<ShopItem>();
      // Looks the ids up inside this card; a plain BindFields would search the layout and not the
      // copy just made.
      BindInClone(item, l, card,
                  {UI_FIELD(ShopItem, buyBtn), UI_FIELD(ShopItem, selectBtn), UI_FIELD(ShopItem, selectedBtn),
                   UI_FIELD(ShopItem, nameText), UI_FIELD(ShopItem, priceText)});
      item.id = d.id;
      item.itemName = d.itemName;
      item.price = d.price;
      page.items.push_back(&item);
      const int i = d.id;
      // Buying and selecting take the same path: both buttons hand the item's id to tryselect, and
      // the shop decides what the click means.
      OnClick(InClone<Button>(l, card, "buyBtn"), [s, i] { s->tryselect(i); });
      OnClick(InClone<Button>(l, card, "selectBtn"), [s, i] { s->tryselect(i); });
    }
    page_object.SetActive(false);
    shop.shopPanel.push_back(&page);
  }
  // The loop asks for one page for every category; this catches the opposite case. With three
  // categories, a ShopPage3 in the layout is an error, since nothing would ever fill it.
  if (l.Has("ShopPage" + std::to_string(data.shop.shopPanel.size()))) {
    throw engine::UiLayoutError(l.source(), "ShopPage" + std::to_string(data.shop.shopPanel.size()),
                                "has no category in " + std::string(ShopData::kRelativePath));
  }
  OnClick(l.Get<Button>("FreeCoinsBtn"), [ads] { ads.Offer(kRewardFreeCoins); });
  SceneObject* promo = &promotion;
  OnClick(l.Get<Button>("MoreGamesShopBtn"), [promo] { promo->SetActive(true); });
  HideOnClick(l, "InsufficientOkBtn", *shop.insufficientCoins);
  HideOnClick(l, "UnlockedOkBtn", *shop.unlockedPanel);
}

void DailyPanel(MenuBuild& b, const EconomyData& data) {
  const UiLayout& l = b.Load(economy_files::kDaily);
  SceneObject& panel = l.Object("_dailyRewards");
  b.menu->_dailyRewards = &panel;
  DailyRewardManager& daily = panel.AddComponent<DailyRewardManager>();
  BindFields(daily, l, {UI_FIELD(DailyRewardManager, TimeRemainingText), UI_FIELD(DailyRewardManager, reaminigTime),
                        UI_FIELD(DailyRewardManager, ClaimBtn)});
  RewardBox& box = l.Object("RewardBox").AddComponent<RewardBox>();
  BindFields(box, l, {UI_FIELD(RewardBox, cardsFoundText), UI_FIELD(RewardBox, CharacterCard),
                      UI_FIELD(RewardBox, CoinsCard), UI_FIELD(RewardBox, XpCard), UI_FIELD(RewardBox, TotalCashText2),
                      UI_FIELD(RewardBox, highlightCash), UI_FIELD(RewardBox, OkBtn)});
  daily._Rewardbox = &box;
  SceneObject& days = l.Object("DailyDays");
  for (int i = 0; i < DailyRewardsData::kDays; ++i) {
    SceneObject& card = l.Instantiate("DailyRewardCard", days);
    // The row is centred on card 3, with 215 units between cards: card 0 stands at -645, card 3 at
    // 0 and card 6 at 645. Another number of days needs another middle.
    PlaceAt(card, (static_cast<float>(i) - 3.0f) * 215.0f, 0.0f);
    DailyReward& day = card.AddComponent<DailyReward>();
    BindInClone(day, l, card,
                {UI_FIELD(DailyReward, rewardText), UI_FIELD(DailyReward, dayText), UI_FIELD(DailyReward, avatarImg),
                 UI_FIELD(DailyReward, xlock), UI_FIELD(DailyReward, hint), UI_FIELD(DailyReward, tickmark),
                 UI_FIELD(DailyReward, outline)});
    day.id = i;
    day.rewardId = i;
    // Read by day number, so the data must hold at least kDays counts.
    day.rewardCount = data.daily.rewardCount[static_cast<std::size_t>(i)];
    day.sp = engine::SpriteLibrary::Get(kCoinSprite);
    day.spCash = day.sp;
    daily._dailyRewards.push_back(&day);
  }
  DailyRewardManager* d = &daily;
  RewardBox* r = &box;
  OnClick(l.Get<Button>("ClaimBtn"), [d] { d->Claim(); });
  OnClick(l.Get<Button>("OkBtn"), [r] { r->OK(); });
  // Closing the calendar that greeted the menu lets the menu's tweens start, unless another dialog of the menu's
  // queue is still to come.
  MainMenuManager* menu = b.menu;
  // Capturing panel by reference is sound here: it names an object owned by the world, not a local
  // of this function. The panel is hidden first, then the popup queue is asked whether anything is
  // still waiting.
  OnClick(l.Get<Button>("DailyCloseBtn"), [menu, &panel] {
    panel.SetActive(false);
    if (!menu->popups.busy()) menu->PlayTweenAnim();
  });
}

void RatingCard(MenuBuild& b) {
  const UiLayout& l = b.Load(economy_files::kRateUs);
  SceneObject& dialog = l.Object("_rateUsDialogue");
  b.menu->_rateUsDialogue = &dialog;
  RateUs& rate = dialog.AddComponent<RateUs>();
  BindFields(rate, l, {UI_FIELD(RateUs, messageText), UI_FIELD(RateUs, ThanksDialogue), UI_FIELD(RateUs, closeBtn)});
  RateUs* r = &rate;
  for (int i = 1; i <= 5; ++i) {
    // Star pictures are numbered from 0 but their buttons from 1. For i = 3 this takes Star2,
    // while StarBtn3 reports a rating of 3.
    rate.Stars.push_back(&l.Object("Star" + std::to_string(i - 1)));
    OnClick(l.Get<Button>("StarBtn" + std::to_string(i)), [r, i] { r->StarRating(i); });
  }
  HideOnClick(l, "closeBtn", dialog);
}

SceneObject& PromotionPanel(MenuBuild& b, const EconomyData& data) {
  const UiLayout& l = b.Load(economy_files::kPromotion);
  SceneObject& panel = l.Object("_customAdsPanel");
  CustomAdsPanel& promo = panel.AddComponent<CustomAdsPanel>();
  BindFields(promo, l, {UI_FIELD(CustomAdsPanel, AdImage), UI_FIELD(CustomAdsPanel, TitleText),
                        UI_FIELD(CustomAdsPanel, TagLineText)});
  promo._mainPanel = &panel;
  // Each promotion becomes an object under the menu's root, so they go away together with the
  // menu.
  SceneObject& holder = b.world.CreateObject("Promotions", b.root);
  for (std::size_t i = 0; i < data.promotions.AllAds.size(); ++i) {
    const CustomAdData& d = data.promotions.AllAds[i];
    CustomAd& ad = b.world.CreateObject("CustomAd" + std::to_string(i), &holder).AddComponent<CustomAd>();
    ad.AdSprite = engine::SpriteLibrary::Get(d.AdSprite);
    ad.Title = d.Title;
    ad.Link = d.Link;
    ad.TagLine = d.TagLine;
    promo.AllAds.push_back(&ad);
  }
  CustomAdsPanel* p = &promo;
  OnClick(l.Get<Button>("OpenLinkBtn"), [p] { p->OpenLink(); });
  OnClick(l.Get<Button>("CloseADBtn"), [p] { p->CloseAD(); });
  return panel;
}

// The promotion's controls on the main menu: one for each other game of the maker, opening its store page, and
// "MORE GAMES", opening the maker's page. The layout holds a control for every game of the data, and no more.
void MoreGamesControls(MenuBuild& b, const EconomyData& data) {
  const UiLayout& main = b.layouts.at(menu_files::kMain);
  engine::PlatformSystem* platform = &b.world.GetSystem<engine::PlatformSystem>();
  const std::vector<OtherGameData>& games = data.promotions.OtherGames;
  // Runs while either side has an entry left, so both kinds of mismatch are met inside the loop.
  // With 3 games and 4 controls it throws at i = 3 with "more"; with 3 games and 2 controls, at i
  // = 2 with "fewer"; with equal counts it simply ends.
  for (std::size_t i = 0; i < games.size() || main.Has("OtherGameBtn" + std::to_string(i)); ++i) {
    const std::string n = std::to_string(i);
    if (i >= games.size() || !main.Has("OtherGameBtn" + n)) {
      throw DataError(std::string(PromotionsData::kRelativePath) + ": field \"OtherGames\": " +
                      std::to_string(games.size()) + " games, but " + menu_files::kMain + " has a control for " +
                      (i >= games.size() ? "more" : "fewer"));
    }
    main.Get<engine::Text>("OtherGameBtnLabel" + n).SetText(games[i].Title);
    // Copied into the handler, because the economy data lives only until BuildEconomyPanels
    // returns.
    const std::string link = games[i].Link;
    OnClick(main.Get<Button>("OtherGameBtn" + n), [platform, link] { platform->OpenStorePage(link); });
  }
  const std::string developer = data.promotions.developer_id;
  OnClick(main.Get<Button>("MoreGamesBtn"), [platform, developer] { platform->OpenDeveloperPage(developer); });
}

}  // namespace

void BuildEconomyPanels(MenuBuild& b) {
  const EconomyData data = LoadEconomyData(b.data.assets);
  engine::PlatformConfig& config = b.world.GetSystem<engine::PlatformSystem>().config();
  // A store id already present in the platform's configuration wins; the data only fills an empty
  // one.
  if (config.store_id.empty()) config.store_id = data.promotions.store_id;

  // The title bar's coin figure follows every payment and charge made on these panels.
  if (engine::Text* coins = b.menu->_coinsText) {
    coins->object().AddComponent<CurrencyUi>()._coinsText = coins;
  }
  const Ads ads = AdRewards(b);
  SpinPanel(b, data, ads);
  SceneObject& promotion = PromotionPanel(b, data);
  ShopPanel(b, data, ads, promotion);
  DailyPanel(b, data);
  RatingCard(b);
  MoreGamesControls(b, data);
}
