/*
 * Holds one process-wide input state and moves it on lazily. Most queries go through Sync, which
 * compares a key for the current world and frame with the last one seen and calls AdvanceFrame
 * when they differ. That lines up due queued events and then freshly polled ones behind any left
 * over, and InputState::Advance takes as many as its rules allow. Setters such as SetVirtualAxis
 * write to the shared state directly and start no frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "engine/core/world.h"

namespace engine {

namespace {

// The moment the state was last advanced for. Any difference starts a new input frame, even a
// lower frame count in another world. CurrentKey sets valid, so storing a default FrameKey makes
// the next Sync advance.
struct FrameKey {
  std::uint64_t world = 0;  // generation of the world, never its address: a new world may reuse an old one's
  std::uint64_t world_frame = 0;
  std::uint64_t manual_frame = 0;
  bool valid = false;
  bool operator==(const FrameKey&) const = default;
};

struct Queued {
  std::uint64_t frame;  // the first input frame that may apply it
  InputEvent event;
};

struct Globals {
  InputState state;
  std::uint64_t frame = 0;
  std::uint64_t manual_frame = 0;
  FrameKey key;
  std::deque<InputEvent> ready;  // due, waiting only because of the one-change-per-frame rule
  std::deque<Queued> queued;
  std::vector<InputBackend*> backends;
  std::map<std::string, float, std::less<>> axes;
  glm::vec2 pointer_position{0.0f};
  bool text_input = false;
};

Globals& G() {
  // Built on first use, so a call made during another file's static initialisation still finds it
  // ready.
  static Globals globals;
  return globals;
}

// Lives in each world that reads input, so a new world is told apart from the last one and a dying world
// leaves no frame behind.
class InputWorldLink : public System {
 public:
  const char* name() const override { return "input"; }
  // No hooks: the system matters only for its generation and its destructor.
  unsigned hooks() const override { return 0; }
  explicit InputWorldLink(World&) : generation_(++next_generation_) {}
  ~InputWorldLink() override {
    // A newer world may already have set the key, so only this world's own is cleared.
    if (G().key.world == generation_) G().key = FrameKey{};
  }
  std::uint64_t generation() const { return generation_; }

 private:
  // Incremented before use, so the first world gets 1 and 0 in a FrameKey means no world.
  static inline std::uint64_t next_generation_ = 0;
  std::uint64_t generation_;
};

FrameKey CurrentKey() {
  FrameKey key;
  key.valid = true;
  if (World::HasCurrent()) {
    // The first query in a world creates its link here.
    key.world = World::Current().GetSystem<InputWorldLink>().generation();
    key.world_frame = World::Current().time().frame_count;
  }
  key.manual_frame = G().manual_frame;
  return key;
}

void AdvanceFrame() {
  Globals& g = G();
  ++g.frame;
  // Testing the front is enough: Queue stamps events with the current frame plus one and the
  // counter never goes back, even in Reset, so the deque is in frame order.
  while (!g.queued.empty() && g.queued.front().frame <= g.frame) {
    g.ready.push_back(std::move(g.queued.front().event));
    g.queued.pop_front();
  }
  std::vector<InputEvent> polled;
  const std::vector<InputBackend*> backends = g.backends;  // a back end may remove itself while polled
  for (InputBackend* backend : backends) backend->PollEvents(g.frame, polled);
  for (auto& e : polled) g.ready.push_back(std::move(e));
  g.state.Advance(g.ready);
  // A touch that ended this frame is still listed, so the place it was lifted is recorded; with no
  // touch the last position stays.
  if (g.state.touch_count() > 0) g.pointer_position = g.state.touch(0).position;
}

// Infinities give 0 as well, not the nearest limit.
float Clamp1(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

void Input::Sync() {
  Globals& g = G();
  const FrameKey key = CurrentKey();
  if (g.key == key) return;
  g.key = key;  // first, so a back end asking for the frame while polled does not advance again
  AdvanceFrame();
}

std::uint64_t Input::frame() {
  Sync();
  return G().frame;
}

void Input::Update() {
  // Without a world nothing else in the key changes, so this count is what lets Sync advance.
  if (!World::HasCurrent()) ++G().manual_frame;
  Sync();
}

// Back ends stay installed and the frame counter runs on, while the mouse acts as a touch again.
void Input::Reset() {
  Globals& g = G();
  g.state.Clear();
  g.state.set_mouse_as_touch(true);
  g.ready.clear();
  g.queued.clear();
  g.axes.clear();
  g.pointer_position = glm::vec2(0.0f);
  // The next query advances, even within the same world frame.
  g.key = FrameKey{};
  if (g.text_input) StopTextInput();
}

const InputState& Input::state() {
  Sync();
  return G().state;
}

int Input::touch_count() { return state().touch_count(); }
Touch Input::GetTouch(int index) { return state().touch(index); }

std::optional<Touch> Input::FindTouch(int id) {
  if (const Touch* t = state().FindTouch(id)) return *t;
  return std::nullopt;
}

// The left operand syncs first, so the direct read of G().state on the right sees the current
// frame.
bool Input::PointerHeld() { return state().touch_count() > 0 && G().state.touch(0).held(); }
bool Input::PointerWentDown() { return state().touch_count() > 0 && G().state.touch(0).phase == TouchPhase::Began; }
bool Input::PointerReleased() { return state().touch_count() > 0 && G().state.touch(0).ended(); }
glm::vec2 Input::pointer_position() {
  Sync();
  return G().pointer_position;
}

bool Input::GetKey(Key key) { return state().key(key); }
bool Input::GetKeyDown(Key key) { return state().key_down(key); }
bool Input::GetKeyUp(Key key) { return state().key_up(key); }

float Input::GetAxis(std::string_view name) {
  const InputState& s = state();
  Globals& g = G();
  float value = 0.0f;
  if (const auto it = g.axes.find(name); it != g.axes.end()) value = it->second;
  if (!g.text_input) {
    // Two keys for one direction count once: Right and D together give 1, Right and A cancel to 0.
    auto pressed = [&](Key a, Key b) { return (s.key(a) || s.key(b)) ? 1.0f : 0.0f; };
    if (name == "Horizontal") value += pressed(Key::Right, Key::D) - pressed(Key::Left, Key::A);
    if (name == "Vertical") value += pressed(Key::Up, Key::W) - pressed(Key::Down, Key::S);
  }
  // A joystick at 0.6 with Right held sums to 1.6 and reads 1; with Left held it reads -0.4.
  return Clamp1(value);
}

// The value holds until it is set again or Reset clears it.
void Input::SetVirtualAxis(std::string_view name, float value) {
  auto& axes = G().axes;
  const auto it = axes.find(name);
  if (it != axes.end()) {
    it->second = Clamp1(value);
  } else {
    axes.emplace(std::string(name), Clamp1(value));
  }
}

const std::string& Input::text_input() { return state().text(); }

void Input::StartTextInput() {
  Globals& g = G();
  if (g.text_input) return;
  // Set before the back ends are told, so a nested call returns at once; the loop runs over a copy
  // because a back end may change the list.
  g.text_input = true;
  for (InputBackend* b : std::vector<InputBackend*>(g.backends)) b->OnTextInputChanged(true);
}

void Input::StopTextInput() {
  Globals& g = G();
  if (!g.text_input) return;
  g.text_input = false;
  for (InputBackend* b : std::vector<InputBackend*>(g.backends)) b->OnTextInputChanged(false);
}

bool Input::text_input_active() { return G().text_input; }

int Input::screen_width() { return state().screen_width(); }
int Input::screen_height() { return state().screen_height(); }
void Input::SetScreenSize(int width, int height) { G().state.set_screen_size(width, height); }
void Input::set_mouse_as_touch(bool on) { G().state.set_mouse_as_touch(on); }

void Input::AddBackend(InputBackend* backend) {
  auto& list = G().backends;
  // A back end listed twice would be polled twice a frame.
  if (backend && std::find(list.begin(), list.end(), backend) == list.end()) list.push_back(backend);
}

void Input::RemoveBackend(InputBackend* backend) { std::erase(G().backends, backend); }

void Input::Queue(InputEvent event) {
  // frame() catches up first: if the state then shows frame 7, the event is stamped 8 and becomes
  // ready when frame 8 starts.
  const std::uint64_t next = frame() + 1;
  G().queued.push_back(Queued{next, std::move(event)});
}

}  // namespace engine
