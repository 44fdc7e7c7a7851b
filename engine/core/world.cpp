/*
 * Runs the worlds of the engine: each owns its scenes, its components' life cycle, its systems,
 * coroutine sequences and delayed calls, and Step drives them through one frame. A frame first
 * finishes a scene load and creates and starts new components, then runs as many fixed steps as
 * the elapsed time holds, then frame hooks, sequences, delayed calls and systems, and last the
 * destroy queue and end-of-frame calls. Hooks may add, stop or destroy things at nearly any
 * moment, so lists under iteration are walked by index, and removal is done by nulling a slot or
 * setting a flag and cleaning up later. A component's world_index_ ties it to its slot in
 * components_ and gives the order of the visit lists.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {
World* g_current = nullptr;
// Null while no world is inside Step, unlike g_current, which holds from a world's construction to
// its end.
World* g_stepping = nullptr;

// Restores the outer value, so a world stepped from inside another's frame, or a frame left by an exception,
// leaves the right answer behind.
class SteppingScope {
 public:
  explicit SteppingScope(World* world) : previous_(std::exchange(g_stepping, world)) {}
  ~SteppingScope() { g_stepping = previous_; }
  SteppingScope(const SteppingScope&) = delete;
  SteppingScope& operator=(const SteppingScope&) = delete;

 private:
  World* previous_;
};
}  // namespace

World::World()
    : persistent_(std::make_unique<Scene>(-1, "kept across loads")), current_(std::make_unique<Scene>(0, "start")) {
  // Both scenes are live from the start, because OnComponentAdded ignores components whose scene
  // is not.
  persistent_->live_ = true;
  current_->live_ = true;
  previous_current_ = g_current;
  g_current = this;
}

World::~World() {
  // From here StartSequence returns an empty handle, so a hook run by the unloading below cannot
  // start a coroutine.
  tearing_down_ = true;
  pending_load_.reset();
  UnloadScene(*current_);
  UnloadScene(*persistent_);
  building_.reset();
  // Destroying a suspended coroutine runs the destructors of its locals, so this comes while the
  // systems still exist. The systems go last for the same reason: objects destroyed above may
  // leave them through SystemMembership.
  for (auto& s : sequences_) {
    if (s->root) s->root.destroy();
  }
  sequences_.clear();
  delayed_.clear();
  end_of_frame_calls_.clear();
  system_slots_.clear();
  systems_.clear();
  // Worlds may end out of order in tests; only the current one hands the place back.
  if (g_current == this) g_current = previous_current_;
}

std::size_t World::NextSystemSlot() {
  // One counter serves the whole process, and being atomic it gives no two callers the same slot,
  // even from different threads.
  static std::atomic<std::size_t> next{0};
  return next++;
}

World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }
World* World::Stepping() { return g_stepping; }

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  // A child lives in its parent's scene, whichever scene is active. The links are set directly, so
  // the child keeps its default local pose and takes the parent's active state before any
  // component is added. The reference stays valid because only the owning pointer moves into the
  // scene.
  Scene& scene = parent ? parent->scene() : active_scene();
  auto object = std::make_unique<SceneObject>(*this, scene, std::move(name));
  SceneObject& ref = *object;
  if (parent) {
    ref.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&ref.transform_);
    ref.active_in_hierarchy_ = parent->active_in_hierarchy_;
  }
  scene.Adopt(std::move(object));
  return ref;
}

SceneObject* World::Find(std::string_view name) const {
  // A name used in both scenes resolves to the object in the current one.
  if (SceneObject* o = current_->Find(name)) return o;
  return persistent_->Find(name);
}

std::vector<SceneObject*> World::FindWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out = current_->FindWithTag(tag);
  for (SceneObject* o : persistent_->FindWithTag(tag)) out.push_back(o);
  return out;
}

// ---- scenes ----------------------------------------------------------------------------------------------

void World::RegisterScene(int index, std::string name, SceneBuilder builder) {
  builders_[index] = {std::move(name), std::move(builder)};
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(int index) {
  // This only records the request; ProcessSceneLoad builds and shows the scene, normally at the
  // start of the next Step. An unregistered index gives a load that is already done and changes no
  // scene.
  auto load = std::make_shared<SceneLoad>();
  load->index = index;
  if (!HasScene(index)) {
    Log::Error("no scene is registered under index " + std::to_string(index));
    load->done = true;
    return load;
  }
  if (pending_load_ && building_) building_.reset();  // a newer request replaces one not yet shown
  pending_load_ = load;
  return load;
}

void World::LoadSceneNow(int index) {
  auto load = LoadSceneAsync(index);
  // The same two calls that open a frame, so when activation is allowed the new scene's creation
  // and start hooks have run on return.
  ProcessSceneLoad();
  FlushCreated();
}

void World::ProcessSceneLoad() {
  if (!pending_load_) return;
  // Built once and then kept, so a load whose allow_activation is off waits here at progress 0.9
  // over as many frames as it takes. The scene is not live yet, and its components stay out of the
  // world's lists until it is activated.
  if (!building_) {
    const auto& [name, builder] = builders_.at(pending_load_->index);
    building_ = std::make_unique<Scene>(pending_load_->index, name);
    builder(*this, *building_);
    pending_load_->progress = 0.9f;
  }
  if (pending_load_->allow_activation) ActivateBuiltScene();
}

void World::ActivateBuiltScene() {
  std::unique_ptr<Scene> old = std::move(current_);
  // The new scene takes its place before the old one is unloaded, so a Find from the old scene's
  // OnDestroy hooks already searches the new one.
  current_ = std::move(building_);
  UnloadScene(*old);
  // Objects the unload's hooks created in the old scene go with it.
  old.reset();
  current_->live_ = true;
  // Components added while the scene was not live were passed over by OnComponentAdded. They are
  // entered now, object by object, which fixes their visiting order; their OnCreate follows in
  // FlushCreated.
  for (const auto& object : current_->objects_) {
    for (const auto& c : object->components_) OnComponentAdded(*c);
  }
  pending_load_->progress = 1.0f;
  pending_load_->done = true;
  pending_load_.reset();
}

void World::UnloadScene(Scene& scene) {
  ++unloading_;
  for (SceneObject* root : scene.roots()) DestroyNow(*root);
  // Anything created by the hooks above.
  while (!scene.objects_.empty()) DestroyNow(scene.objects_.back()->transform().root().object());
  scene.live_ = false;
  --unloading_;
}

// ---- components ------------------------------------------------------------------------------------------

void World::OnComponentAdded(Component& c) {
  if (!c.object().scene().live()) return;
  // Slots are handed out in rising order, so a later component is visited later.
  c.world_index_ = components_.size();
  components_.push_back(&c);
  create_queue_.push_back(&c);
}

void World::OnComponentRemoved(Component& c) {
  // The index alone proves nothing, since the component may never have been entered; the slot must
  // also point back at it. The slot is nulled and not erased, which would shift every later
  // world_index_ and upset a loop in progress. The queues below are nulled for the same reason.
  if (c.world_index_ < components_.size() && components_[c.world_index_] == &c) {
    c.activated_ = false;  // leaves the visits
    UpdateVisits(c);
    components_[c.world_index_] = nullptr;
    ++removed_components_;
  }
  std::replace(create_queue_.begin(), create_queue_.end(), &c, static_cast<Component*>(nullptr));
  std::replace(start_queue_.begin(), start_queue_.end(), &c, static_cast<Component*>(nullptr));
}

void World::Activate(Component& c) {
  // The flag and the visits change before the hook runs. A component started earlier is back in
  // the visits at once; a new one joins them only when ProcessStarts marks it started.
  c.activated_ = true;
  UpdateVisits(c);
  c.OnActivate();
  if (!c.started_) QueueStart(c);
}

void World::Deactivate(Component& c) {
  c.activated_ = false;
  UpdateVisits(c);
  c.OnDeactivate();
}

void World::QueueStart(Component& c) {
  if (c.start_queued_) return;
  c.start_queued_ = true;
  start_queue_.push_back(&c);
}

void World::FlushCreated() {
  // Creation hooks may create more objects; they join this flush.
  for (std::size_t i = 0; i < create_queue_.size(); ++i) {
    Component* c = create_queue_[i];
    // An object that is inactive here loses its place, as the queue is cleared below.
    if (!c || c->created_) continue;
    SceneObject& o = c->object();
    if (!o.active_in_hierarchy() || o.destroy_pending()) continue;  // created when first activated
    c->created_ = true;
    c->OnCreate();
    // Checked again because OnCreate may have disabled the component, switched off or destroyed
    // its object, or already led to its activation.
    if (c->enabled_ && o.active_in_hierarchy() && !c->activated_ && !o.destroy_pending()) Activate(*c);
  }
  create_queue_.clear();
  ProcessStarts();
}

void World::ProcessStarts() {
  for (std::size_t i = 0; i < start_queue_.size(); ++i) {
    Component* c = start_queue_[i];
    if (!c) continue;
    // Cleared before the checks, so a component deactivated while it waited can be queued again by
    // its next Activate. Those queued by an OnStart are reached by this same loop, which rereads
    // the size.
    c->start_queued_ = false;
    if (c->started_ || !c->activated_) continue;
    c->started_ = true;
    UpdateVisits(*c);
    c->OnStart();
  }
  start_queue_.clear();
}

void World::UpdateVisits(Component& c) {
  // A component belongs in the visits only while it is active, started and still holds its slot.
  // Both lists stay sorted by world_index_, which lets the place be found by binary search.
  const bool live = c.activated_ && c.started_ && c.world_index_ < components_.size() && components_[c.world_index_] == &c;
  const auto place = [this, &c](std::vector<Component*>& visits, bool visit) {
    const auto it = std::lower_bound(visits.begin(), visits.end(), c.world_index_,
                                     [](const Component* a, std::size_t index) { return a->world_index_ < index; });
    const bool present = it != visits.end() && *it == &c;
    if (visit == present) return;
    if (visit) {
      visits.insert(it, &c);
    } else {
      visits.erase(it);
    }
    // Bumped only on a real change; it tells a running VisitEach that its position may be stale.
    ++visits_version_;
  };
  place(frame_visits_, live && !c.no_frame_hook_);
  place(step_visits_, live && !c.no_step_hook_);
}

// In components_ order, as if every component were walked: one activated during the loop is visited when it
// comes after the one running, and one added during the loop waits for the next.
template <typename Hook>
void World::VisitEach(const std::vector<Component*>& visits, Hook hook) {
  const std::size_t limit = components_.size();
  std::size_t next_index = 0;  // the lowest world index not yet passed
  std::size_t k = 0;
  std::uint64_t version = visits_version_;
  while (true) {
    // For example, while index 4 runs, next_index is 5. If its hook takes index 2 out of the list
    // and puts 7 in, k is found again as the first entry at 5 or above, so nothing is skipped or
    // visited twice.
    if (version != visits_version_) {
      k = static_cast<std::size_t>(
          std::lower_bound(visits.begin(), visits.end(), next_index,
                           [](const Component* a, std::size_t index) { return a->world_index_ < index; }) -
          visits.begin());
      version = visits_version_;
    }
    if (k >= visits.size()) break;
    Component& c = *visits[k++];
    if (c.world_index_ >= limit) break;
    next_index = c.world_index_ + 1;
    hook(c);
  }
}

void World::CompactComponents() {
  // Compacts once 64 slots are empty or a quarter of all are: 63 empty of 1000 stay, 3 empty of 10
  // go (12 is not below 10). Erasing keeps the relative order, so the visit lists remain sorted
  // under the new indices.
  if (removed_components_ < 64 && removed_components_ * 4 < components_.size()) return;
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->world_index_ = i;
  removed_components_ = 0;
}

// ---- the frame -------------------------------------------------------------------------------------------

double World::Profile::OtherSeconds() const {
  // What is left is time no system was charged with, such as component hooks, sequences and scene
  // loads.
  double systems = 0.0;
  for (const auto& [name, seconds] : system_seconds) systems += seconds;
  return total_seconds - systems;
}

void World::set_profiling(bool on) {
  profiling_ = on;
  if (on) {
    profile_ = Profile{};
    profile_clock_.Start();
    // The size is kept, as there is one counter for each entry of sorted_systems_.
    pending_system_ticks_.assign(pending_system_ticks_.size(), 0);
    pending_total_ticks_ = 0;
  }
}

const World::Profile& World::profile() const {
  FoldSystemSeconds();
  return profile_;
}

void World::FoldSystemSeconds() const {
  for (std::size_t i = 0; i < pending_system_ticks_.size() && i < sorted_systems_.size(); ++i) {
    if (pending_system_ticks_[i] == 0) continue;
    // Ticks are gathered by position and turned into seconds only here, so the frame itself does
    // no lookup by name. Systems that share a name add up in one entry.
    profile_.system_seconds[sorted_systems_[i]->name()] += profile_clock_.Seconds(pending_system_ticks_[i]);
    pending_system_ticks_[i] = 0;
  }
  profile_.total_seconds += profile_clock_.Seconds(pending_total_ticks_);
  pending_total_ticks_ = 0;
}

template <typename Call>
void World::RunSystems(unsigned hook, Call call) {
  const std::vector<System*>& systems = SortedSystems();
  if (!profiling_) {
    for (System* s : systems) call(*s);
    return;
  }
  // One clock reading per system with the hook: each one's end is the next one's start.
  std::uint64_t mark = ProfileClock::Ticks();
  for (std::size_t i = 0; i < systems.size(); ++i) {
    call(*systems[i]);
    // With systems A, B and C where B lacks the hook, B's time goes to C. If C lacks it as well,
    // neither is charged and both end up in OtherSeconds.
    if (!(sorted_hooks_[i] & hook)) continue;
    const std::uint64_t now = ProfileClock::Ticks();
    pending_system_ticks_[i] += now - mark;
    mark = now;
  }
}

void World::Step(float dt) {
  const SteppingScope stepping(this);
  const std::uint64_t started = profiling_ ? ProfileClock::Ticks() : 0;
  if (dt < 0) dt = 0;
  ++time_.frame_count;
  // A stalled frame of 0.5 s at the default limit and scale 1 moves scaled time by a third of a
  // second, while unscaled time moves by the full 0.5.
  const float clamped = std::min(dt, time_.maximum_delta_time);
  time_.unscaled_delta_time = dt;
  time_.delta_time = clamped * time_.time_scale;
  time_.unscaled_time += dt;
  time_.time += time_.delta_time;

  ProcessSceneLoad();
  FlushCreated();

  accumulator_ += time_.delta_time;
  const double step = time_.fixed_delta_time;
  // A 0.05 s frame with steps of 0.02 runs two and carries 0.01 over, giving a step_fraction_ of
  // 0.5. The small tolerance keeps rounding from putting off a step that is due; it can leave the
  // accumulator just below zero, hence the clamp. A step of zero would never end the loop, so it
  // runs none.
  while (accumulator_ + 1e-9 >= step && step > 0) {
    accumulator_ -= step;
    FixedStep();
  }
  step_fraction_ = step > 0 ? static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0)) : 0.0f;
  // FixedStep left its own step in delta_time. The scale is read again, so a change made during
  // physics already counts for OnFrame.
  time_.delta_time = clamped * time_.time_scale;

  VisitEach(frame_visits_, [this](Component& c) {
    c.OnFrame();
    // A component with this flag set after the call leaves the visits, and later frames no longer
    // spend a call on it.
    if (c.no_frame_hook_) UpdateVisits(c);
  });
  ResumeSequences(true, false, false);
  RunDelayedCalls();

  const float late_dt = time_.delta_time;
  RunSystems(System::kLateFrameHook, [late_dt](System& system) { system.OnLateFrame(late_dt); });
  RunSystems(System::kRenderHook, [](System& system) { system.OnRender(); });

  ResumeSequences(false, false, true);
  // Objects queued during OnFrame are thus still there for the systems and the end-of-frame
  // sequences.
  ProcessDestroyQueue();
  RunEndOfFrameCalls();
  // Compaction renumbers every component, so it must stay outside the VisitEach loops.
  CompactComponents();
  if (profiling_) {
    ++profile_.frames;
    pending_total_ticks_ += ProfileClock::Ticks() - started;
  }
}

void World::FixedStep() {
  time_.in_physics_step = true;
  // Code run by the step reads delta_time as the fixed step; Step puts the frame's value back
  // afterwards.
  time_.delta_time = time_.fixed_delta_time;
  time_.fixed_time += time_.fixed_delta_time;
  ++time_.physics_step_count;
  VisitEach(step_visits_, [this](Component& c) {
    c.OnPhysicsStep();
    if (c.no_step_hook_) UpdateVisits(c);
  });
  ResumeSequences(false, true, false);
  const float fixed_dt = static_cast<float>(time_.fixed_delta_time);
  RunSystems(System::kFixedStepHook, [fixed_dt](System& system) { system.OnFixedStep(fixed_dt); });
  ProcessDestroyQueue();
  time_.in_physics_step = false;
}

void World::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

bool World::RunUntil(const std::function<bool()>& condition, float max_seconds, float dt) {
  // Measured in unscaled time, so the limit still comes at time scale 0. The condition is tested
  // before the first step, and dt must be above zero for the limit to be reached.
  const double end = time_.unscaled_time + max_seconds;
  while (!condition()) {
    if (time_.unscaled_time >= end) return false;
    Step(dt);
  }
  return true;
}

const std::vector<System*>& World::SortedSystems() const {
  if (systems_dirty_) {
    // Pending ticks belong to positions in the old order, so they are folded in before the list is
    // rebuilt. The hooks are read once here too, so a system's answer must not change later.
    FoldSystemSeconds();
    sorted_systems_.clear();
    for (const auto& [type, system] : systems_) sorted_systems_.push_back(system.get());
    std::stable_sort(sorted_systems_.begin(), sorted_systems_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
    pending_system_ticks_.assign(sorted_systems_.size(), 0);
    sorted_hooks_.clear();
    for (const System* system : sorted_systems_) sorted_hooks_.push_back(system->hooks());
    systems_dirty_ = false;
  }
  return sorted_systems_;
}

// ---- sequences -------------------------------------------------------------------------------------------

SequenceHandle World::StartSequence(const void* owner, Sequence sequence) {
  if (tearing_down_ || !sequence.valid()) return {};
  auto state = std::make_unique<SequenceState>();
  state->id = next_sequence_id_++;
  state->owner = owner;
  state->root = sequence.release();
  // The promise points at the state, which has its own heap allocation so that growth of
  // sequences_ does not move it.
  state->root.promise().state = state.get();
  state->leaf = state->root;
  SequenceState& ref = *state;
  sequences_.push_back(std::move(state));
  // Runs the sequence up to its first wait before returning, so the handle may already name a
  // finished one.
  Resume(ref);
  return SequenceHandle{ref.id};
}

void World::Resume(SequenceState& state) {
  // The old wait is cleared first, so that the one the coroutine stops at next is not overwritten.
  // While running is set, ResumeSequences neither resumes nor destroys it.
  state.kind = WaitKind::None;
  state.condition = {};
  state.running = true;
  state.leaf.resume();
  state.running = false;
  if (state.done && state.root.promise().exception) {
    try {
      std::rethrow_exception(state.root.promise().exception);
    } catch (const std::exception& e) {
      Log::Error(std::string("a sequence failed and was stopped: ") + e.what());
    } catch (...) {
      Log::Error("a sequence failed and was stopped");
    }
  }
}

void World::ResumeSequences(bool frame_phase, bool physics_phase, bool end_phase) {
  const std::uint64_t pass = ++pass_;
  // Sequences started during this pass lie beyond count and are not resumed by it.
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceState& s = *sequences_[i];
    if (s.done || s.stopped || s.running || s.pass >= pass) continue;
    bool ready = false;
    switch (s.kind) {
      case WaitKind::NextFrame:
        // The strict comparison makes a wait last until a frame later than the one it recorded.
        // For PhysicsStep the same field is compared with the step count instead.
        ready = frame_phase && time_.frame_count > s.frame;
        break;
      case WaitKind::ScaledSeconds:
        ready = frame_phase && time_.frame_count > s.frame && time_.time + 1e-9 >= s.until;
        break;
      case WaitKind::RealSeconds:
        ready = frame_phase && time_.frame_count > s.frame && time_.unscaled_time + 1e-9 >= s.until;
        break;
      case WaitKind::Until:
        ready = frame_phase && time_.frame_count > s.frame && s.condition && s.condition();
        break;
      case WaitKind::While:
        // Without a condition a While wait ends at once, whereas an Until wait stays.
        ready = frame_phase && time_.frame_count > s.frame && (!s.condition || !s.condition());
        break;
      case WaitKind::PhysicsStep:
        ready = physics_phase && time_.physics_step_count > s.frame;
        break;
      case WaitKind::EndOfFrame:
        ready = end_phase;
        break;
      case WaitKind::None:
        break;
    }
    if (ready) Resume(s);
  }
  std::erase_if(sequences_, [](const std::unique_ptr<SequenceState>& s) {
    // One that stopped itself is still executing here if this pass was reached from inside it, and
    // destroying a coroutine that is not suspended is undefined behavior.
    if ((s->done || s->stopped) && !s->running) {
      if (s->root) s->root.destroy();
      return true;
    }
    return false;
  });
}

void World::StopSequence(SequenceHandle handle) {
  for (auto& s : sequences_) {
    // Only marked, so a sequence can stop itself or others during a pass; the next ResumeSequences
    // frees it.
    if (s->id == handle.id) s->stopped = true;
  }
}

void World::StopSequencesOf(const void* owner) {
  for (auto& s : sequences_) {
    if (s->owner == owner) s->stopped = true;
  }
}

bool World::IsRunning(SequenceHandle handle) const {
  for (const auto& s : sequences_) {
    if (s->id == handle.id) return !s->done && !s->stopped;
  }
  return false;
}

std::size_t World::running_sequence_count() const {
  std::size_t n = 0;
  for (const auto& s : sequences_) n += (!s->done && !s->stopped) ? 1 : 0;
  return n;
}

// ---- delayed calls ---------------------------------------------------------------------------------------

void World::Invoke(const Component* owner, std::string name, float delay, std::function<void()> call) {
  // Due in scaled time, so a pause holds the call back. A negative delay counts as zero.
  delayed_.push_back(Delayed{owner, std::move(name), time_.time + std::max(0.0f, delay), std::move(call)});
}

void World::CancelInvoke(const Component* owner, std::string_view name) {
  for (auto& d : delayed_) {
    if (d.owner == owner && d.name == name) d.cancelled = true;
  }
}

void World::CancelInvokes(const Component* owner) {
  for (auto& d : delayed_) {
    if (d.owner == owner) d.cancelled = true;
  }
}

bool World::IsInvoking(const Component* owner, std::string_view name) const {
  for (const auto& d : delayed_) {
    if (d.owner == owner && d.name == name && !d.cancelled) return true;
  }
  return false;
}

void World::RunDelayedCalls() {
  // Calls queued by the ones below wait for a later frame, even with no delay. Those due together
  // run in the order they were queued, not by due time.
  const std::size_t count = delayed_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (delayed_[i].cancelled || time_.time + 1e-9 < delayed_[i].due) continue;
    // Marked before it runs, so IsInvoking no longer reports it and the call can queue itself
    // again under the same name.
    delayed_[i].cancelled = true;
    std::function<void()> call = std::move(delayed_[i].call);  // the vector may grow while it runs
    call();
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
}

// ---- end of frame ----------------------------------------------------------------------------------------

void World::CallAtEndOfFrame(std::function<void()> call) {
  // Calling an empty function would throw in the middle of the frame's end, so it is dropped here.
  if (call) end_of_frame_calls_.push_back(std::move(call));
}

void World::RunEndOfFrameCalls() {
  // By index: a call may add more, and they belong to this frame too.
  for (std::size_t i = 0; i < end_of_frame_calls_.size(); ++i) {
    std::function<void()> call = std::move(end_of_frame_calls_[i]);
    call();
  }
  end_of_frame_calls_.clear();
}

// ---- destruction -----------------------------------------------------------------------------------------

void World::QueueDestroy(SceneObject& object) { destroy_queue_.push_back(object.weak()); }

void World::ProcessDestroyQueue() {
  // Hooks run by DestroyNow may queue more objects; they form another batch, until none is left.
  while (!destroy_queue_.empty()) {
    // Weak handles: destroying a parent also destroys queued children.
    std::vector<WeakRef<SceneObject>> batch = std::move(destroy_queue_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before hooks add
    // to it.
    destroy_queue_.clear();
    for (auto& ref : batch) {
      if (SceneObject* o = ref.get()) DestroyNow(*o);
    }
  }
}

void World::DestroyNow(SceneObject& object) {
  object.destroy_pending_ = true;
  // Hooks first, parents before children, while the whole tree is still there.
  std::vector<SceneObject*> subtree{&object};
  // The list grows as it is walked, which collects the tree level by level.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(&child->object());
  }
  for (SceneObject* o : subtree) {
    o->destroy_pending_ = true;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.activated_) Deactivate(c);
      // After OnDeactivate, so that sequences and delayed calls started by that hook are stopped
      // as well.
      StopSequencesOf(&c);
      CancelInvokes(&c);
    }
  }
  // A second pass, so each OnDestroy finds the components of the whole tree already deactivated.
  // One that was never created gets no OnDestroy, and clearing the flag first keeps it from
  // running twice.
  for (SceneObject* o : subtree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.created_) {
        c.created_ = false;
        c.OnDestroy();
      }
    }
  }
  if (Transform* parent = object.transform_.parent_) std::erase(parent->children_, &object.transform_);
  object.transform_.parent_ = nullptr;
  // Children were collected after their parents: free them in reverse.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject* o = *it;
    // Links are cut before the object is freed, so nothing in it points at children already gone.
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
    o->scene_->Release(*o).reset();
  }
}

}  // namespace engine
