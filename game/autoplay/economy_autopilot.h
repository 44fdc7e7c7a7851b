#pragma once
// The economy's errands on every visit to the menu, run before the menu autopilot goes on to the next match:
// claim the daily gift when one is due, spin the wheel when a spin is free, buy the cheapest shop item the coins
// cover; once a run, pay for a spin when the coins hold its price. Every press is a scripted touch routed by the UI, as the menu autopilot's are, so a hidden or covered
// control cannot be pressed.
//
// It keeps the run's coin ledger: every prize, reward, stake and price it sees paid is logged with its amount
// as the game states it (the prize drawn, the day's gift, the item's price, the match's stake and prize), and
// after each one the balance is checked against the starting balance plus prizes and rewards, minus stakes and
// prices. A payment that moves the balance by anything else is logged as an error.
//
// Each flow (a press and the payments it brings, or a payment no press of its own brought: a stake, a match
// prize) is logged with the frames it spans and the balance before and after it:
//   economy: flow <what>: frames F-G, balance X -> Y
// so a run stopped at any frame can be judged: in the frames of a flow the stored coins must be X or Y, and
// between flows the balance after the last one.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/weak_ref.h"

namespace engine {
class Button;
class ScriptedInput;
class World;
}  // namespace engine
class MainMenuManager;
class MenuAutopilot;

class EconomyAutopilot : public engine::Component {
 public:
  EconomyAutopilot();
  ~EconomyAutopilot() override;

  // Held back while the errands of a menu visit run; forgotten if it goes first.
  void HoldBack(MenuAutopilot& pilot);
  float reaction = 0.25f;  // real seconds between two looks at the screen

  // The ledger, in 64 bits: a balance at either end of what the store holds must not overflow the sums.
  std::int64_t start_balance = 0;
  std::int64_t prizes = 0;
  std::int64_t rewards = 0;
  std::int64_t stakes = 0;
  std::int64_t prices = 0;
  std::int64_t balance = 0;
  bool ledger_ok = true;  // every payment moved the balance by what was stated, and the sum holds
  // What was done.
  int gifts_claimed = 0;
  int spins = 0;       // free spins
  int paid_spins = 0;  // at most one a run
  int purchases = 0;

  std::int64_t Expected() const { return start_balance + prizes + rewards - stakes - prices; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  enum class Errand { Daily, Spin, Shop, Done };
  enum class Kind { None, Prize, Reward, Stake, Price };

  bool Act(MainMenuManager& menu);
  bool Daily(MainMenuManager& menu);
  bool Wheel(MainMenuManager& menu);
  bool Shop(MainMenuManager& menu);
  bool Tap(engine::Button* button);
  bool TapObject(engine::SceneObject* object);
  engine::Button* ButtonNamed(const std::string& name) const;
  void HoldMenuPilot(bool hold);
  void OnCoins(const std::string& key);
  void Enter(Kind kind, std::int64_t amount, const std::string& what, std::int64_t moved);
  void Expect(Kind kind, int amount, std::string what);
  void BeginFlow(const std::string& what);
  void EndFlow();

  std::unique_ptr<engine::ScriptedInput> input_;
  engine::WeakRef<MenuAutopilot> menu_pilot_;
  engine::Subscription coins_;
  Errand errand_ = Errand::Done;
  int last_scene_ = -1;
  // This menu visit's errands.
  bool wheel_looked_ = false;
  bool spun_ = false;
  bool bought_ = false;
  double next_look_ = 0.0;
  // The payment the pilot's last press should bring.
  Kind pending_ = Kind::None;
  int pending_amount_ = 0;
  std::string pending_what_;
  bool prize_follows_ = false;  // the payment expected is a paid spin's price, and its prize comes next
  // The flow under way.
  bool flow_open_ = false;
  std::uint64_t flow_frame_ = 0;
  int flow_before_ = 0;
  std::string flow_what_;
  bool started_ = false;
};

// Puts an economy autopilot into `world` for the whole run, beside the menu autopilot it holds back on the menu.
EconomyAutopilot& AttachEconomyAutopilot(engine::World& world, MenuAutopilot& menu_pilot);
