#pragma once
// The stumps chosen in the shop. WicketSkins gives every mesh renderer below its object, in every material slot,
// the entry of `mats` at the stored "Selectedwickets" index; WicketTattos shows only the decoration at that index.
// Both fall back to item 0 with nothing stored or an index out of range, and run once, when their object is
// created in the match scene.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {
class SceneObject;
}

class WicketSkins : public engine::Component {
 public:
  std::vector<engine::Material> mats;  // index = item index of "wickets"

  void Apply();

 protected:
  void OnCreate() override { Apply(); }
};

class WicketTattos : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> _tattos;  // index = item index of "wickets"

  void Apply();

 protected:
  void OnCreate() override { Apply(); }
};
