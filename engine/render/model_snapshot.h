#pragma once
// A still picture of a model: every active mesh renderer at or below an object, in its materials and painted
// textures, lit by a sun and ambient light and framed to fill the picture, drawn on the CPU into straight-alpha
// pixels with a clear background. For pictures of the things the game draws in 3D (the shop's items are their
// match models), painted once like any other picture: it needs no window and draws the same everywhere.
//
// The view is orthographic, looking down -z of the object's own frame turned by `turn`; nearer is larger z.
// Opaque surfaces first, each pixel the nearest; then the see-through ones (a sticker, a decal) blended over
// them by their alpha. Drawn at twice the size and halved, so the edges are smooth.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/render/pixels.h"

namespace engine {

class SceneObject;

struct SnapshotLook {
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};  // the object's frame as the picture sees it
  glm::vec3 light_direction{-0.4f, -0.6f, -0.7f};  // where the light goes, in the picture's frame
  Color light{1.0f, 0.97f, 0.92f, 1.0f};
  Color ambient{0.42f, 0.44f, 0.5f, 1.0f};
  float margin = 0.08f;  // of the picture's shorter side, clear all round the model
  // Only what lies at or above this height (in the picture's frame, before framing) is framed; the rest runs off
  // the picture's foot (a figure shown from the knees up). Unset: the whole model.
  float framed_from = -1e30f;
};

Pixels SnapshotModel(const SceneObject& root, int width, int height, const SnapshotLook& look = {});

}  // namespace engine
