#pragma once
// Configuration the platform layer needs from the game's data: who this application is in the store, and
// how a store page's address is made from an application's or its maker's store identifier.
#include <string>
#include <string_view>

namespace engine {

struct PlatformConfig {
  // This application's identifier in the store.
  std::string store_id;
  // A store page's address; every "{id}" becomes the (percent-encoded) identifier.
  std::string store_page_url = "market://details?id={id}";

  // The maker's page, listing all of its applications; "{id}" as above.
  std::string developer_page_url = "market://dev?id={id}";

  std::string StorePageUrl(std::string_view app_id) const;
  std::string DeveloperPageUrl(std::string_view developer_id) const;
  std::string OwnStorePageUrl() const { return StorePageUrl(store_id); }
};

}  // namespace engine
