/*
 * Asks the system for its interface list on each call and sends nothing itself, so ViaLocalArea
 * means a usable address exists, not that any host answers.
 */
#include "engine/platform/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

Reachability InterfaceNetworkReachability::reachability() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool found = false;
  for (const ifaddrs* a = list; a && !found; a = a->ifa_next) {
    // An entry may carry no address, so the pointer is tested before sa_family is read.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
    found = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
  }
  freeifaddrs(list);
  return found ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

}  // namespace engine
