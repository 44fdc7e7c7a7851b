#pragma once
// The world's link to the device: configuration, the URL opener, the network-reachability query and the
// advertising layer, whose callbacks it delivers once per frame.
//
// Defaults are safe for headless runs: a URL opener that only records, a network that is reachable and
// advertising that is offline. The application swaps in the real ones for window mode.
#include <memory>
#include <string_view>

#include "engine/core/system.h"
#include "engine/platform/advertising.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/platform_config.h"
#include "engine/platform/url_opener.h"

namespace engine {

class World;

class PlatformSystem : public System {
 public:
  const char* name() const override { return "platform"; }
  explicit PlatformSystem(World& world);

  PlatformConfig& config() { return config_; }
  UrlOpener& url_opener() { return *url_opener_; }
  NetworkReachability& network() { return *network_; }
  Advertising& ads() { return ads_; }

  template <typename T>
  T& SetUrlOpener(std::unique_ptr<T> opener) {
    T& ref = *opener;
    url_opener_ = std::move(opener);
    return ref;
  }
  template <typename T>
  T& SetNetwork(std::unique_ptr<T> network) {
    T& ref = *network;
    network_ = std::move(network);
    return ref;
  }

  bool OpenUrl(std::string_view url) { return url_opener_->Open(url); }
  // The store page of the application with this store identifier; false, with a log line, for an empty one.
  bool OpenStorePage(std::string_view app_id);
  bool OpenOwnStorePage() { return OpenStorePage(config_.store_id); }
  // The maker's page in the store.
  bool OpenDeveloperPage(std::string_view developer_id);

  int order() const override { return 300; }
  void OnLateFrame(float dt) override;
  unsigned hooks() const override { return kLateFrameHook; }

 private:
  World& world_;
  PlatformConfig config_;
  std::unique_ptr<UrlOpener> url_opener_;
  std::unique_ptr<NetworkReachability> network_;
  Advertising ads_;
};

}  // namespace engine
