#pragma once
// What serves advertisements: an adapter to a network's SDK, or one of our stand-ins. A back end never calls the
// game: it posts events, and the advertising layer delivers them in the frame loop.
#include <functional>
#include <string_view>

#include "engine/platform/ad_types.h"

namespace engine {

class AdBackend {
 public:
  using Poster = std::function<void(AdEvent)>;

  virtual ~AdBackend() = default;
  virtual std::string_view name() const = 0;

  // Posts Initialized when it is ready to load.
  virtual void Initialize() = 0;
  // Posts Loaded or LoadFailed for id.
  virtual void Load(AdId id, const AdRequest& request) = 0;
  // Called only for a loaded full-screen advertisement while nothing else is on screen. Posts ShowFailed, or
  // Rewarded (rewarded format) and Closed when it has been watched. Paid whenever the network counts a paid
  // impression, of any format, in whatever order the network reports it.
  virtual void Show(AdId id) = 0;
  // Forgets id; posts nothing more about it.
  virtual void Destroy(AdId id) = 0;
  // Real seconds since the last call, once per frame.
  virtual void Update(double real_seconds) = 0;

  void Connect(Poster poster) { poster_ = std::move(poster); }

 protected:
  void Post(AdEvent event) const {
    if (poster_) poster_(std::move(event));
  }

 private:
  Poster poster_;
};

}  // namespace engine
