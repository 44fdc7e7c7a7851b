#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/system_membership.h"
#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::SceneObject;
using engine::World;

// Writes every hook it receives into a shared journal, prefixed with its name.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void OnCreate() override { Note("create"); }
  void OnActivate() override { Note("activate"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override {
    if (!framed_) Note("frame");
    framed_ = true;
  }
  void OnDeactivate() override { Note("deactivate"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) { journal_->push_back(name_ + ":" + what); }
  std::vector<std::string>* journal_;
  std::string name_;
  bool framed_ = false;
};

TEST(Lifecycle, HooksRunInOrderAndDestructionWaitsForTheEndOfTheStep) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  World world;
  SceneObject& o = world.CreateObject("o");
  o.AddComponent<Recorder>(&journal, "a");
  EXPECT_TRUE(journal.empty()) << "builders set fields before the first hook";
  world.Step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:activate", "a:start", "a:frame"}));

  journal.clear();
  auto weak = o.weak();
  o.Destroy();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(weak) << "still there until the step ends";
  world.Step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:deactivate", "a:destroy"}));
  EXPECT_FALSE(weak);
}

TEST(Lifecycle, InactiveObjectsAreCreatedWhenFirstActivatedAndHierarchyDecidesActivity) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent);
  child.AddComponent<Recorder>(&journal, "c");
  parent.SetActive(false);
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());
  world.Step(1.0f / 60);
  EXPECT_TRUE(journal.empty());

  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:create", "c:activate"})) << "activation is immediate";
  world.Step(1.0f / 60);
  EXPECT_EQ(journal.back(), "c:frame");

  journal.clear();
  parent.SetActive(false);
  child.SetActive(false);  // no second deactivation
  parent.SetActive(true);  // child stays off by its own flag
  EXPECT_EQ(journal, (std::vector<std::string>{"c:deactivate"}));
}

TEST(Lifecycle, DisabledComponentGetsNoFramesButKeepsItsObject) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  World world;
  SceneObject& o = world.CreateObject("o");
  auto& r = o.AddComponent<Recorder>(&journal, "r");
  r.set_enabled(false);
  world.Step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:create"}));
  r.set_enabled(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:activate", "r:start", "r:frame"}));
}

// Notes its name every frame, after running what the test gave it for that frame.
class FrameNote : public Component {
 public:
  FrameNote(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  std::function<void(std::uint64_t frame)> act;
  void OnFrame() override {
    journal_->push_back(name_);
    if (act) act(world().time().frame_count);
  }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

// The frame goes through the components in the order they were added, as they come and go during it: one
// switched on after the one running is reached in the same frame, one switched on before it or added waits.
TEST(Lifecycle, FramesReachActiveComponentsInTheOrderTheyWereAddedAsTheyComeAndGo) {
  std::vector<std::string> journal;
  World world;
  SceneObject& o = world.CreateObject("o");
  auto& a = o.AddComponent<FrameNote>(&journal, "a");
  auto& b = o.AddComponent<FrameNote>(&journal, "b");
  o.AddComponent<Component>();  // no frame hook of its own: dropped after its first frame
  auto& c = o.AddComponent<FrameNote>(&journal, "c");
  auto& d = o.AddComponent<FrameNote>(&journal, "d");
  world.Step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "d"}));

  d.set_enabled(false);
  journal.clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));

  const std::uint64_t churn = world.time().frame_count + 1;
  a.act = [&](std::uint64_t frame) {
    if (frame != churn) return;
    b.set_enabled(false);
    d.set_enabled(true);
    o.AddComponent<FrameNote>(&journal, "e");
  };
  c.act = [&](std::uint64_t frame) {
    if (frame == churn) b.set_enabled(true);
  };
  journal.clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "c", "d"}));
  journal.clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

  o.SetActive(false);
  journal.clear();
  world.Step(1.0f / 60);
  EXPECT_TRUE(journal.empty());
}

TEST(Lifecycle, DestroyingAParentDestroysChildrenAndWeakRefsReadEmpty) {
  std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent);
  auto& rc = child.AddComponent<Recorder>(&journal, "c");
  auto weak_child = MakeWeak(&rc);
  world.Step(1.0f / 60);
  journal.clear();
  child.Destroy();
  parent.Destroy();  // both queued: the child must not be destroyed twice
  world.Step(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:deactivate", "c:destroy"}));
  EXPECT_FALSE(weak_child);
  EXPECT_TRUE(world.current_scene().objects().empty());
}

// Holds every kind of reference a component may keep and no remapping of its own: declaring the fields as
// Ref and WeakRef is all a clone needs to follow them.
struct PartnerLinks {
  engine::Ref<SceneObject> object;
  std::vector<engine::Ref<Component>> components;
};
class Partnered : public Component {
 public:
  engine::Ref<Partnered> partner;
  engine::WeakRef<SceneObject> watched;
  PartnerLinks links;
  int value = 0;
};

TEST(Lifecycle, CloneCopiesTheTreeAndRemapsInternalReferences) {
  World world;
  SceneObject& tmpl = world.CreateObject("template");
  tmpl.set_tag("Ball");
  SceneObject& part = world.CreateObject("part", &tmpl);
  part.transform().set_local_position({1, 2, 3});
  auto& a = tmpl.AddComponent<Partnered>();
  auto& b = part.AddComponent<Partnered>();
  a.partner = &b;
  a.value = 7;

  SceneObject& copy = tmpl.Clone();
  auto* ca = copy.GetComponent<Partnered>();
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->value, 7);
  EXPECT_EQ(copy.tag(), "Ball");
  SceneObject* copy_part = copy.FindChild("part");
  ASSERT_NE(copy_part, nullptr);
  EXPECT_EQ(ca->partner, copy_part->GetComponent<Partnered>());
  EXPECT_EQ(copy_part->transform().local_position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(a.partner, &b) << "the template is untouched";
}

// Whatever shape a reference field takes, a clone holds no reference into the template: each one names the
// copy of its target, and only targets outside the template stay shared.
TEST(Lifecycle, NoReferenceIntoTheTemplateSurvivesAClone) {
  World world;
  SceneObject& outside = world.CreateObject("outside");
  SceneObject& tmpl = world.CreateObject("template");
  SceneObject& part = world.CreateObject("part", &tmpl);
  auto& a = tmpl.AddComponent<Partnered>();
  auto& b = part.AddComponent<Partnered>();
  a.partner = &b;
  b.partner = &a;  // back up the tree
  a.watched = part.weak();
  b.watched = outside.weak();
  a.links.object = &part;
  a.links.components = {&b, &a, &outside.AddComponent<Partnered>()};

  std::vector<const void*> template_parts{&tmpl, &part, &a, &b, &tmpl.transform(), &part.transform()};
  SceneObject& copy = tmpl.Clone();
  auto& ca = *copy.GetComponent<Partnered>();
  SceneObject& cpart = *copy.FindChild("part");
  auto& cb = *cpart.GetComponent<Partnered>();

  EXPECT_EQ(ca.partner, &cb);
  EXPECT_EQ(cb.partner, &ca);
  EXPECT_EQ(ca.watched.get(), &cpart);
  EXPECT_EQ(cb.watched.get(), &outside) << "a target outside the template stays shared";
  EXPECT_EQ(ca.links.object, &cpart);
  ASSERT_EQ(ca.links.components.size(), 3u);
  EXPECT_EQ(ca.links.components[0], &cb);
  EXPECT_EQ(ca.links.components[1], &ca);
  EXPECT_EQ(ca.links.components[2], outside.GetComponent<Partnered>());
  const std::vector<const void*> held{ca.partner,        cb.partner,     ca.watched.get(), cb.watched.get(),
                                      ca.links.object,   ca.links.components[0], ca.links.components[1]};
  for (const void* ref : held) {
    EXPECT_EQ(std::find(template_parts.begin(), template_parts.end(), ref), template_parts.end());
  }

  // A weak handle remapped to the copy reads empty with the copy, not with the template.
  cpart.Destroy();
  world.Step(1.0f / 60);
  EXPECT_FALSE(ca.watched);
  EXPECT_EQ(a.watched.get(), &part);
}

}  // namespace

namespace {

TEST(Lifecycle, ACloneCanBePlacedInsideTheTreeItCopies) {
  engine::World world;
  engine::SceneObject& list = world.CreateObject("list");
  engine::SceneObject& item = world.CreateObject("item", &list);
  world.CreateObject("label", &item);
  engine::SceneObject& copy = list.Clone(&item);  // the list copied into its own item
  EXPECT_EQ(copy.transform().parent(), &item.transform());
  ASSERT_NE(copy.FindChild("item/label"), nullptr);
  EXPECT_EQ(copy.FindChild("item/list"), nullptr) << "the copy does not copy itself";
}

}  // namespace

namespace {

// Destroys another object when it goes, as components that clear their lists do.
class TakesOtherAlong : public engine::Component {
 public:
  engine::SceneObject* other = nullptr;
  void OnDestroy() override {
    if (other) other->Destroy();
  }
};

TEST(Lifecycle, AnObjectQueuedForDestructionDuringASceneUnloadIsNotTouchedAgain) {
  engine::World world;
  world.RegisterScene(1, "a", [](engine::World& w, engine::Scene&) {
    engine::SceneObject& first = w.CreateObject("first");
    engine::SceneObject& second = w.CreateObject("second");
    first.AddComponent<TakesOtherAlong>().other = &second;
  });
  world.RegisterScene(2, "b", [](engine::World&, engine::Scene&) {});
  world.LoadSceneNow(1);
  world.RunFrames(2);
  world.LoadSceneNow(2);  // "second" is queued by a hook, then freed with its scene
  world.RunFrames(2);     // the queue must not reach the freed object
  EXPECT_TRUE(world.current_scene().objects().empty());
}

}  // namespace

namespace {

class MemberRoll;
// Joins MemberRoll exactly while active, through the engine's SystemMembership.
class RollMember : public engine::Component {
 public:
  RollMember() = default;
  RollMember(const RollMember&) = default;
  ~RollMember() override;
  MemberRoll* roll() const { return membership_.system(); }

 protected:
  void OnActivate() override { membership_.Join(*this); }
  void OnDeactivate() override { membership_.Leave(); }

 private:
  engine::SystemMembership<RollMember, MemberRoll> membership_;
};

class MemberRoll : public engine::System {
 public:
  explicit MemberRoll(World& /*world*/) {}
  void Add(RollMember& m) { members.push_back(&m); }
  void Remove(RollMember& m) { std::erase(members, &m); }
  std::vector<RollMember*> members;
};

RollMember::~RollMember() = default;

TEST(Lifecycle, AComponentIsItsSystemsMemberExactlyWhileActive) {
  World world;
  SceneObject& holder = world.CreateObject("holder");
  auto& member = holder.AddComponent<RollMember>();
  world.FlushCreated();
  MemberRoll& roll = world.GetSystem<MemberRoll>();
  EXPECT_EQ(roll.members, std::vector<RollMember*>{&member});
  EXPECT_EQ(member.roll(), &roll);

  SceneObject& copy = holder.Clone();
  auto* copied = copy.GetComponent<RollMember>();
  EXPECT_EQ(copied->roll(), nullptr) << "a copy starts outside until it is created";
  world.FlushCreated();
  EXPECT_EQ(roll.members, (std::vector<RollMember*>{&member, copied}));

  holder.SetActive(false);
  EXPECT_EQ(roll.members, std::vector<RollMember*>{copied});
  EXPECT_EQ(member.roll(), nullptr);
  holder.SetActive(true);
  EXPECT_EQ(roll.members, (std::vector<RollMember*>{copied, &member}));

  copy.Destroy();
  world.Step(1.0f / 60);
  EXPECT_EQ(roll.members, std::vector<RollMember*>{&member});
}

}  // namespace
