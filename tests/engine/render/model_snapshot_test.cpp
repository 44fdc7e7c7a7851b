// A model's still picture: what is drawn (the active renderers below the object, in its own frame, whatever its
// place in the world), how it is framed (filling the picture inside the margin, the rest clear), what covers
// what (the nearer surface, a see-through one blended over it) and how the light falls.
#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_snapshot.h"
#include "engine/render/primitives.h"

namespace {

engine::MeshRenderer& SnapPut(engine::SceneObject& o, engine::Mesh mesh, engine::Color color, bool see_through = false) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = std::make_shared<const engine::Mesh>(std::move(mesh));
  r.materials[0].color = color;
  r.materials[0].transparent = see_through;
  return r;
}

// The rows and columns holding any drawn pixel.
struct SnapExtent {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
SnapExtent SnapDrawn(const engine::Pixels& p) {
  SnapExtent e;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (p.At(x, y).a < 0.5f) continue;
      e.x0 = std::min(e.x0, x);
      e.x1 = std::max(e.x1, x);
      e.y0 = std::min(e.y0, y);
      e.y1 = std::max(e.y1, y);
    }
  }
  return e;
}

TEST(ModelSnapshot, FramesTheModelInItsOwnFrameAndDrawsTheNearerSurfaceWithTheSeeThroughOneOverIt) {
  engine::World world;
  engine::SceneObject& model = world.CreateObject("model");
  // Far from the origin and turned: the picture is of the model, not of where it stands.
  model.transform().set_position({40.0f, 3.0f, -25.0f});
  model.transform().set_rotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
  SnapPut(model, engine::Box({2.0f, 1.0f, 0.2f}), {0.9f, 0.1f, 0.1f, 1.0f});
  // In front of the red slab's middle: a half-clear blue sheet, and behind it a green one the slab hides.
  engine::SceneObject& front = world.CreateObject("front", &model);
  front.transform().set_local_position({0.0f, 0.0f, 0.2f});
  SnapPut(front, engine::Quad({0.4f, 0.4f}), {0.1f, 0.1f, 0.9f, 0.5f}, true);
  engine::SceneObject& back = world.CreateObject("back", &model);
  back.transform().set_local_position({0.0f, 0.0f, -0.3f});
  SnapPut(back, engine::Box({0.4f, 0.4f, 0.1f}), {0.1f, 0.9f, 0.1f, 1.0f});
  // Hidden parts are no part of the picture (it would frame a wider model).
  engine::SceneObject& hidden = world.CreateObject("hidden", &model);
  hidden.transform().set_local_position({5.0f, 0.0f, 0.0f});
  SnapPut(hidden, engine::Box({1.0f, 1.0f, 1.0f}), engine::Color::White());
  hidden.SetActive(false);

  engine::SnapshotLook look;
  look.margin = 0.1f;
  const engine::Pixels p = engine::SnapshotModel(model, 200, 100, look);
  ASSERT_EQ(p.width, 200);
  ASSERT_EQ(p.height, 100);
  // A 2 by 1 slab in a 2 by 1 picture with a margin of a tenth of its height all round: the height inside the
  // margin (80 pixels) holds it, centred across.
  const SnapExtent e = SnapDrawn(p);
  EXPECT_NEAR(e.x0, 20, 2);
  EXPECT_NEAR(e.x1, 179, 2);
  EXPECT_NEAR(e.y0, 10, 2);
  EXPECT_NEAR(e.y1, 89, 2);
  EXPECT_EQ(p.At(2, 2).a, 0.0f) << "clear outside the model";

  const engine::Color slab = p.At(40, 50);
  EXPECT_GT(slab.r, 0.4f);
  EXPECT_LT(slab.g, 0.2f);
  const engine::Color middle = p.At(100, 50);
  EXPECT_GT(middle.b, slab.b + 0.2f) << "the sheet is drawn over the slab";
  EXPECT_GT(middle.r, 0.2f) << "and the slab shows through it";
  EXPECT_LT(middle.g, 0.2f) << "what lies behind the slab is hidden";
}

TEST(ModelSnapshot, TheSideTurnedToTheLightIsTheBrighter) {
  engine::World world;
  engine::SceneObject& model = world.CreateObject("model");
  SnapPut(model, engine::Box({1.0f, 1.0f, 1.0f}), engine::Color::White());
  engine::SnapshotLook look;
  // Seen a little from the right and above, lit from the right: the right face bright, the front darker.
  look.turn = glm::angleAxis(0.5f, glm::vec3(1, 0, 0)) * glm::angleAxis(-0.7f, glm::vec3(0, 1, 0));
  look.light_direction = {-1.0f, -0.2f, 0.0f};
  const engine::Pixels p = engine::SnapshotModel(model, 100, 100, look);
  const SnapExtent e = SnapDrawn(p);
  const int row = (e.y0 + e.y1) / 2 + 10;
  const engine::Color left = p.At(e.x0 + 6, row), right = p.At(e.x1 - 6, row);
  EXPECT_GT(right.r, left.r + 0.2f);
}

TEST(ModelSnapshot, AModelFramedFromAHeightRunsOffThePicturesFoot) {
  engine::World world;
  engine::SceneObject& model = world.CreateObject("model");
  // 2 m tall, its foot at 0: framed from 1 m up, the top metre fills the picture and the rest runs off below.
  model.transform().set_position({0.0f, 1.0f, 0.0f});
  SnapPut(model, engine::Box({0.5f, 2.0f, 0.5f}), engine::Color::White());
  engine::SnapshotLook look;
  look.margin = 0.1f;
  look.framed_from = 0.0f;  // the model's own middle
  const engine::Pixels p = engine::SnapshotModel(model, 100, 100, look);
  const SnapExtent e = SnapDrawn(p);
  EXPECT_NEAR(e.y0, 10, 2) << "the top inside the margin";
  EXPECT_EQ(e.y1, 99) << "the lower half beyond the picture's foot";
  EXPECT_NEAR(e.x1 - e.x0, 40, 3) << "at the scale of the framed metre";
}

TEST(ModelSnapshot, NothingToDrawIsAClearPicture) {
  engine::World world;
  engine::SceneObject& empty = world.CreateObject("empty");
  const engine::Pixels p = engine::SnapshotModel(empty, 16, 8);
  ASSERT_EQ(p.width * p.height, 128);
  EXPECT_EQ(SnapDrawn(p).x1, -1);
}

}  // namespace
