/*
 * Turns what a back end reports into state changes and callbacks. The back end's poster only
 * appends to queue_; Update takes the batch out and Deliver checks each event against the
 * advertisement's state, so repeated or late reports are dropped. A full-screen advertisement goes
 * from Loading to Loaded, Showing and then Closed, or to Failed from Loading or Showing, and
 * showing_ holds the one on screen. Application state changes wait in app_notices_ and go out in
 * the same Update, after the advertising events.
 */
#include "engine/platform/advertising.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/offline_ad_backend.h"

namespace engine {

namespace {
// Whether a weak pointer was ever given something to watch (an expired one included).
bool WasSet(const std::weak_ptr<void>& owner) {
  // An expired pointer still refers to its old control block and so orders differently from an
  // empty one. expired() is true for both and could not tell them apart.
  const std::weak_ptr<void> empty;
  return owner.owner_before(empty) || empty.owner_before(owner);
}
}  // namespace

Advertising::Advertising(std::unique_ptr<AdBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<OfflineAdBackend>()),
      queue_(std::make_shared<std::vector<AdEvent>>()) {
  Connect();
}

Advertising::~Advertising() = default;

void Advertising::Connect() {
  // Held weakly, so a poster that outlives this object, or belongs to a replaced back end, finds
  // no queue and its event is dropped.
  std::weak_ptr<std::vector<AdEvent>> queue = queue_;
  backend_->Connect([queue](AdEvent event) {
    if (auto q = queue.lock()) q->push_back(std::move(event));
  });
}

void Advertising::ReplaceBackend(std::unique_ptr<AdBackend> backend) {
  if (!backend) return;
  // The old back end is destroyed while the old queue is still in place, so anything it posts on
  // its way out is discarded with that queue. Connect must come after the new queue is made, or
  // the new poster would hold the old one.
  backend_ = std::move(backend);
  // Whatever the old back end still had to say is about advertisements that no longer exist.
  queue_ = std::make_shared<std::vector<AdEvent>>();
  Connect();
  ads_.clear();
  showing_ = 0;
  const bool was_started = initialized_ || initializing_;
  initialized_ = false;
  // A start already asked for is repeated on the new back end. Callers still waiting in on_ready_
  // are kept and hear from that one; those already told are not told again.
  initializing_ = was_started;
  if (was_started) backend_->Initialize();
}

void Advertising::Initialize(std::function<void()> on_ready) {
  on_ready_.push_back(std::move(on_ready));
  if (initialized_) {
    // Posting an event instead of calling on_ready keeps the callback inside Update. While a start
    // is under way, the entry in on_ready_ is enough.
    queue_->push_back(AdEvent{AdEvent::Kind::Initialized});
  } else if (!initializing_) {
    initializing_ = true;
    backend_->Initialize();
  }
}

Advertising::Ad* Advertising::Find(AdId id) {
  const auto it = ads_.find(id);
  return it == ads_.end() ? nullptr : &it->second;
}

const Advertising::Ad* Advertising::Find(AdId id) const {
  const auto it = ads_.find(id);
  return it == ads_.end() ? nullptr : &it->second;
}

AdId Advertising::Load(AdRequest request, AdCallbacks callbacks) {
  const AdId id = next_id_++;
  Ad ad;
  // Must be read before callbacks is moved from. It lets Reachable tell an owner that died from
  // one that was not given.
  ad.guarded = WasSet(callbacks.owner);
  ad.request = std::move(request);
  ad.callbacks = std::move(callbacks);
  // References into an unordered_map survive later insertions, so stored stays valid during the
  // back end's Load call.
  const Ad& stored = ads_.emplace(id, std::move(ad)).first->second;
  if (stored.request.unit_id.empty()) {
    const std::string message =
        "no advertising unit identifier is configured for the " + std::string(ToString(stored.request.format)) +
        " advertisement";
    Log::Warning(message);
    // The back end is not asked at all. The failure takes the normal queue, so the caller has the
    // id before load_failed runs.
    queue_->push_back(AdEvent{AdEvent::Kind::LoadFailed, id, AdError{message, 1}});
  } else {
    backend_->Load(id, stored.request);
  }
  return id;
}

bool Advertising::Show(AdId id) {
  Ad* ad = Find(id);
  if (!ad || ad->state != AdState::Loaded) {
    const std::string what = ad ? std::string(ToString(ad->request.format)) + " advertisement" : "advertisement";
    Log::Debug(what + " is not ready to show (" + std::string(ToString(ad ? ad->state : AdState::None)) + ")");
    return false;
  }
  if (ad->request.format == AdFormat::Banner) {
    // A banner stays Loaded and leaves showing_ alone, so it can be visible alongside a
    // full-screen advertisement.
    ad->hidden = false;
    return true;
  }
  if (showing_) {
    Log::Debug(std::string(ToString(ad->request.format)) + " advertisement waits: another one is on screen");
    return false;
  }
  ad->state = AdState::Showing;
  // Keeps the screen taken until ShowFailed, Closed, Destroy or a change of back end clears it.
  showing_ = id;
  backend_->Show(id);
  return true;
}

void Advertising::Hide(AdId id) {
  // Also works while the banner is loading: it then stays hidden once loaded, until Show.
  if (Ad* ad = Find(id); ad && ad->request.format == AdFormat::Banner) ad->hidden = true;
}

void Advertising::Destroy(AdId id) {
  // An unknown id ends here without reaching the back end. Events still queued for an erased id
  // find no entry in Deliver.
  if (!ads_.erase(id)) return;
  if (showing_ == id) showing_ = 0;
  backend_->Destroy(id);
}

AdState Advertising::state(AdId id) const {
  const Ad* ad = Find(id);
  return ad ? ad->state : AdState::None;
}

bool Advertising::CanShow(AdId id) const {
  const Ad* ad = Find(id);
  if (!ad || ad->state != AdState::Loaded) return false;
  return ad->request.format == AdFormat::Banner || showing_ == 0;
}

bool Advertising::IsBannerVisible(AdId id) const {
  const Ad* ad = Find(id);
  return ad && ad->request.format == AdFormat::Banner && ad->state == AdState::Loaded && !ad->hidden;
}

Subscription Advertising::SubscribeAppState(std::function<void(AppState)> handler) {
  // The first notice is queued apart from the event subscription, so resetting the subscription
  // must also cancel that notice; this shared flag does so.
  auto alive = std::make_shared<bool>(true);
  auto inner = std::make_shared<Subscription>(app_state_changed_.Subscribe(handler));
  app_notices_.push_back(Pending{std::move(handler), alive, app_state_});
  return Subscription([inner, alive] {
    *alive = false;
    inner->Reset();
  });
}

void Advertising::NotifyAppState(AppState state) {
  // app_state() changes at once, while handlers hear of it in the next Update.
  app_state_ = state;
  app_notices_.push_back(Pending{{}, nullptr, state});
}

Advertising::Ad* Advertising::Reachable(AdId id) {
  Ad* ad = Find(id);
  return ad && !(ad->guarded && ad->callbacks.owner.expired()) ? ad : nullptr;
}

void Advertising::Deliver(const AdEvent& event) {
  using Kind = AdEvent::Kind;
  if (event.kind == Kind::Initialized) {
    initialized_ = true;
    initializing_ = false;
    // The list is taken out first, so a callback may call Initialize again without changing the
    // list being walked.
    for (auto& ready : std::exchange(on_ready_, {})) {
      if (ready) ready();
    }
    return;
  }
  Ad* ad = Find(event.id);
  if (!ad) return;  // destroyed meanwhile
  const std::string format(ToString(ad->request.format));
  std::function<void()> call;
  std::vector<AdValue> paid;
  switch (event.kind) {
    case Kind::Loaded:
      if (ad->state != AdState::Loading) return;
      ad->state = AdState::Loaded;
      call = ad->callbacks.loaded;
      break;
    case Kind::LoadFailed:
      if (ad->state != AdState::Loading) return;
      ad->state = AdState::Failed;
      Log::Debug(format + " advertisement failed to load: " + event.error.message);
      if (auto f = ad->callbacks.load_failed) call = [f, error = event.error] { f(error); };
      break;
    case Kind::ShowFailed:
      if (ad->state != AdState::Showing) return;
      ad->state = AdState::Failed;
      showing_ = 0;
      paid = std::exchange(ad->paid_while_showing, {});
      Log::Debug(format + " advertisement failed to show: " + event.error.message);
      if (auto f = ad->callbacks.show_failed) call = [f, error = event.error] { f(error); };
      break;
    case Kind::Rewarded:
      // One reward per showing, whatever the network sends.
      if (ad->state != AdState::Showing || ad->rewarded || ad->request.format != AdFormat::Rewarded) return;
      ad->rewarded = true;
      if (auto f = ad->callbacks.rewarded) call = [f, reward = event.reward] { f(reward); };
      break;
    case Kind::Paid:
      // Networks count the impression as the advertisement appears. A caller that loads the next one on this
      // would destroy the one on screen, and with it the reward still to come.
      if (ad->state == AdState::Showing) {
        ad->paid_while_showing.push_back(event.value);
        return;
      }
      // Reached when nothing is on screen for this id, such as a banner, which stays Loaded, or a
      // report that comes after Closed.
      paid.push_back(event.value);
      break;
    case Kind::Closed:
      if (ad->state != AdState::Showing) return;
      ad->state = AdState::Closed;
      showing_ = 0;
      paid = std::exchange(ad->paid_while_showing, {});
      call = ad->callbacks.closed;
      break;
    case Kind::Initialized:
      return;
  }
  // Copies and fresh look-ups throughout: a callback may destroy its own advertisement, and what is gone hears
  // nothing more.
  const AdId id = event.id;
  // Returns false as soon as the advertisement or its owner is gone, which drops the remaining
  // values. For a showing that reports Paid, Rewarded and Closed, the callbacks run as rewarded,
  // paid, closed.
  const auto deliver_paid = [&] {
    for (const AdValue& value : paid) {
      Ad* reachable = Reachable(id);
      if (!reachable) return false;
      if (auto f = reachable->callbacks.paid) f(value);
    }
    return true;
  };
  // A failure is the caller's news before whatever a paid report sets off (a reload, say); a close comes last.
  const bool paid_first = event.kind != Kind::ShowFailed;
  if (paid_first && !deliver_paid()) return;
  // Checked again because a paid callback may just have destroyed the advertisement or its owner.
  if (Reachable(id) && call) call();
  if (!paid_first) deliver_paid();
}

void Advertising::Update(double real_seconds) {
  // Runs first, so events the back end posts during this call are delivered in the same frame.
  backend_->Update(real_seconds);
  const auto queue = queue_;  // a callback may replace the back end, and with it the queue
  // Taking the batch out leaves an empty queue behind; events caused by callbacks land there and
  // wait for the next Update.
  for (const AdEvent& event : std::exchange(*queue, {})) {
    // A callback replaced the back end, so the rest of this batch concerns forgotten
    // advertisements.
    if (queue != queue_) break;
    Deliver(event);
  }
  for (const Pending& notice : std::exchange(app_notices_, {})) {
    if (!notice.handler) {
      // The flag is read at delivery, so a handler unsubscribed by an earlier callback in this
      // same Update is skipped.
      app_state_changed_.Raise(notice.state);
    } else if (*notice.alive) {
      notice.handler(notice.state);
    }
  }
}

}  // namespace engine
