#pragma once
// The running game: scenes, objects, the frame loop, time, sequences and delayed calls.
//
// One frame (Step):
//   0. a pending scene load builds or activates
//   1. new components get OnCreate / OnActivate / OnStart
//   2. fixed steps of scaled time: OnPhysicsStep, sequences waiting for a step, systems' fixed step, destruction
//   3. OnFrame, sequences waiting for a frame, seconds or a condition, delayed calls
//   4. systems' late frame (animation, cameras, UI)
//   5. systems' render, end-of-frame sequences, destruction, end-of-frame calls
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/profile_clock.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

class World {
 public:
  using SceneBuilder = std::function<void(World&, Scene&)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code runs in. The newest live world; tests create their own.
  static World& Current();
  static bool HasCurrent();
  // The world whose frame (Step) is running now, or null between frames.
  static World* Stepping();

  // Objects are created in the active scene: the scene being built during a load, else the current one.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  Scene& current_scene() { return *current_; }
  Scene& persistent_scene() { return *persistent_; }
  Scene& active_scene() { return building_ ? *building_ : *current_; }
  SceneObject* Find(std::string_view name) const;
  std::vector<SceneObject*> FindWithTag(std::string_view tag) const;

  // Scenes by index.
  void RegisterScene(int index, std::string name, SceneBuilder builder);
  bool HasScene(int index) const { return builders_.count(index) != 0; }
  std::shared_ptr<SceneLoad> LoadSceneAsync(int index);
  // Replaces the current scene at the start of the next frame.
  void LoadScene(int index) { LoadSceneAsync(index); }
  // Builds and activates at once; for start-up and tests.
  void LoadSceneNow(int index);

  // Runs one frame of dt unscaled seconds.
  void Step(float dt);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  // Steps until the condition holds or max_seconds of unscaled time pass; true if it held.
  bool RunUntil(const std::function<bool()>& condition, float max_seconds, float dt = 1.0f / 60.0f);
  // Gives components created since the last frame their OnCreate/OnActivate/OnStart now.
  void FlushCreated();
  // Runs call once at the very end of the frame that is running (after its end-of-frame sequences and
  // destruction), or of the next frame when none is. Calls made from such a call run in the same frame. For
  // services that gather a frame's requests into one piece of work; calls still waiting when the world ends
  // are dropped.
  void CallAtEndOfFrame(std::function<void()> call);

  // Where the frames' time goes, measured only while profiling is on (benchmarks): wall seconds in each
  // system (its fixed steps, late frames and drawing) and in everything else (components, sequences,
  // creation and destruction), summed over the frames stepped since it was switched on.
  struct Profile {
    long frames = 0;
    double total_seconds = 0.0;
    std::map<std::string, double> system_seconds;  // by System::name()
    double OtherSeconds() const;
  };
  void set_profiling(bool on);
  bool profiling() const { return profiling_; }
  const Profile& profile() const;
  // What the profile is timed with; a system timing a part of its own work counts the same ticks.
  const ProfileClock& profile_clock() const { return profile_clock_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // How far this frame is past the last fixed step, as a share of a step (0 .. 1): where a renderer draws a
  // body between its last two steps.
  float step_fraction() const { return step_fraction_; }
  float time_scale() const { return time_.time_scale; }
  void set_time_scale(float scale) { time_.time_scale = scale < 0 ? 0 : scale; }
  Random& random() { return Random::Global(); }
  // True while a scene's objects are being destroyed because the scene goes (a load or the world's end), so
  // OnDestroy hooks can tell a scene change from a removal in play.
  bool unloading() const { return unloading_ > 0; }

  template <typename T>
  T& GetSystem();
  template <typename T>
  T* FindSystem() const;

  // Sequences (normally through Component::StartSequence).
  SequenceHandle StartSequence(const void* owner, Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopSequencesOf(const void* owner);
  bool IsRunning(SequenceHandle handle) const;
  std::size_t running_sequence_count() const;

  // Delayed calls.
  void Invoke(const Component* owner, std::string name, float delay, std::function<void()> call);
  void CancelInvoke(const Component* owner, std::string_view name);
  void CancelInvokes(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;

  // Used by the engine's own objects.
  void QueueDestroy(SceneObject& object);
  void OnComponentAdded(Component& component);
  void OnComponentRemoved(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void QueueStart(Component& component);

 private:
  struct Delayed {
    const Component* owner;
    std::string name;
    double due;
    std::function<void()> call;
    bool cancelled = false;
  };

  void ProcessSceneLoad();
  void ActivateBuiltScene();
  void UnloadScene(Scene& scene);
  void ProcessStarts();
  void FixedStep();
  void ResumeSequences(bool frame_phase, bool physics_phase, bool end_phase);
  void Resume(SequenceState& state);
  void RunDelayedCalls();
  void ProcessDestroyQueue();
  void RunEndOfFrameCalls();
  void DestroyNow(SceneObject& object);
  void CompactComponents();
  // Keeps the component in the per-frame and per-step visits exactly while it is active, started and has the hook.
  void UpdateVisits(Component& component);
  template <typename Hook>
  void VisitEach(const std::vector<Component*>& visits, Hook hook);
  const std::vector<System*>& SortedSystems() const;
  // Runs every system's call at a point of the frame in order, timed when profiling (those with the hook).
  template <typename Call>
  void RunSystems(unsigned hook, Call call);
  void FoldSystemSeconds() const;

  Time time_;
  bool profiling_ = false;
  mutable Profile profile_;
  ProfileClock profile_clock_;
  // Ticks of sorted_systems_[i] not yet added to profile_ under its name: a name looked up at every call
  // would cost more than some systems' work. Likewise the frames' ticks.
  mutable std::vector<std::uint64_t> pending_system_ticks_;
  mutable std::uint64_t pending_total_ticks_ = 0;
  double accumulator_ = 0.0;
  float step_fraction_ = 0.0f;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> current_;
  std::unique_ptr<Scene> building_;
  std::map<int, std::pair<std::string, SceneBuilder>> builders_;
  std::shared_ptr<SceneLoad> pending_load_;

  std::vector<Component*> components_;  // every component of a live scene; null where one was removed
  std::size_t removed_components_ = 0;
  // The components OnFrame and OnPhysicsStep visit, in components_ order: only the active, started ones with
  // the hook, since a scene holds thousands that never do per-frame work.
  std::vector<Component*> frame_visits_;
  std::vector<Component*> step_visits_;
  std::uint64_t visits_version_ = 0;  // counts changes to the visits, so a loop notices them
  std::vector<Component*> create_queue_;
  std::vector<Component*> start_queue_;
  // Weak: an object queued from a hook may be freed by a scene unload before the queue runs.
  std::vector<WeakRef<SceneObject>> destroy_queue_;

  std::vector<std::unique_ptr<SequenceState>> sequences_;
  std::uint64_t next_sequence_id_ = 1;
  std::uint64_t pass_ = 0;
  std::vector<Delayed> delayed_;
  std::vector<std::function<void()>> end_of_frame_calls_;

  std::map<std::type_index, std::unique_ptr<System>> systems_;
  // systems_'s entries by SlotOf<T>(): looking a system up by its type's name costs string comparisons, and
  // components ask for systems many times a frame. Not used while the world is torn down.
  static std::size_t NextSystemSlot();
  template <typename T>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }
  mutable std::vector<System*> system_slots_;
  mutable std::vector<System*> sorted_systems_;
  mutable std::vector<unsigned> sorted_hooks_;  // sorted_systems_[i]->hooks()
  mutable bool systems_dirty_ = true;

  World* previous_current_ = nullptr;
  bool tearing_down_ = false;
  int unloading_ = 0;

  friend struct WaitAwaiter;
  friend class Sequence;
};

template <typename T>
T& World::GetSystem() {
  const std::size_t id = SlotOf<T>();
  if (id < system_slots_.size() && system_slots_[id] && !tearing_down_) return static_cast<T&>(*system_slots_[id]);
  auto& slot = systems_[std::type_index(typeid(T))];
  if (!slot) {
    slot = std::make_unique<T>(*this);
    systems_dirty_ = true;
  }
  if (!tearing_down_) {
    if (id >= system_slots_.size()) system_slots_.resize(id + 1, nullptr);
    system_slots_[id] = slot.get();
  }
  return static_cast<T&>(*slot);
}

template <typename T>
T* World::FindSystem() const {
  const std::size_t id = SlotOf<T>();
  if (id < system_slots_.size() && system_slots_[id] && !tearing_down_) return static_cast<T*>(system_slots_[id]);
  const auto it = systems_.find(std::type_index(typeid(T)));
  return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace engine
