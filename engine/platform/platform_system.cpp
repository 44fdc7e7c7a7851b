/*
 * Turns store identifiers into addresses for whichever opener is installed, and drives the
 * advertising layer from the late-frame hook with unscaled time.
 */
#include "engine/platform/platform_system.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Both pointers start non-null because OpenUrl and the accessors dereference them without a test.
PlatformSystem::PlatformSystem(World& world)
    : world_(world),
      url_opener_(std::make_unique<RecordingUrlOpener>()),
      network_(std::make_unique<FixedNetworkReachability>()) {}

bool PlatformSystem::OpenStorePage(std::string_view app_id) {
  if (app_id.empty()) {
    Log::Warning("no store identifier is configured: the store page cannot be opened");
    return false;
  }
  return OpenUrl(config_.StorePageUrl(app_id));
}

bool PlatformSystem::OpenDeveloperPage(std::string_view developer_id) {
  if (developer_id.empty()) {
    Log::Warning("no maker's store identifier is configured: the maker's page cannot be opened");
    return false;
  }
  return OpenUrl(config_.DeveloperPageUrl(developer_id));
}

// Advertisements run in real time: a rewarded advertisement is watched while the match stands still.
void PlatformSystem::OnLateFrame(float /*scaled_dt*/) { ads_.Update(world_.time().unscaled_delta_time); }

}  // namespace engine
