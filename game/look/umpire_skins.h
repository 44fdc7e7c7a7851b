#pragma once
// Dresses the umpires in the outfit chosen in the shop: every mesh renderer below the object wears the entry of
// `mats` at the stored "Selectedumpires" index (item 0 with nothing stored or an index out of range). Runs once,
// when its object is created in the match scene.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

class UmpireSkins : public engine::Component {
 public:
  std::vector<engine::Material> mats;  // index = item index of "umpires"

  void Apply();

 protected:
  void OnCreate() override { Apply(); }
};
