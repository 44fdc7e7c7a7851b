#pragma once
// Whether the network can be reached, asked before anything is requested from the advertising network.
namespace engine {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  virtual Reachability reachability() const = 0;
  bool reachable() const { return reachability() != Reachability::NotReachable; }
};

// Answers what it is told: the desktop default (reachable) and the fake for tests.
class FixedNetworkReachability : public NetworkReachability {
 public:
  explicit FixedNetworkReachability(Reachability value = Reachability::ViaLocalArea) : value_(value) {}
  Reachability reachability() const override { return value_; }
  void set(Reachability value) { value_ = value; }

 private:
  Reachability value_;
};

// Reachable when some network interface other than loopback is up and has an address.
class InterfaceNetworkReachability : public NetworkReachability {
 public:
  Reachability reachability() const override;
};

}  // namespace engine
