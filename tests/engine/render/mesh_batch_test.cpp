// Small meshes joined by material: placed in the world, gathered into one run per material and view, and a
// mirrored one still facing out.
#include "engine/render/mesh_batch.h"

#include <memory>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::MeshBatch;

// One triangle in the xy plane facing +z, in the first slot; a second triangle in a second slot.
std::shared_ptr<const engine::Mesh> TwoSlots() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->AddVertex({0, 0, 0}, {0, 0, 1}, {0, 0});
  mesh->AddVertex({1, 0, 0}, {0, 0, 1}, {1, 0});
  mesh->AddVertex({0, 1, 0}, {0, 0, 1}, {0, 1});
  mesh->submeshes = {{0, 1, 2}, {0, 2, 1}};
  return mesh;
}

engine::Material Colour(float red) {
  engine::Material m;
  m.color = {red, 0.0f, 0.0f, 1.0f};
  return m;
}

glm::vec3 Position(const MeshBatch& batch, std::uint32_t vertex) {
  const float* v = &batch.vertices()[vertex * MeshBatch::kFloatsPerVertex];
  return {v[0], v[1], v[2]};
}

glm::vec3 Normal(const MeshBatch& batch, std::uint32_t vertex) {
  const float* v = &batch.vertices()[vertex * MeshBatch::kFloatsPerVertex + 3];
  return {v[0], v[1], v[2]};
}

// Which way a joined triangle faces, by its winding.
glm::vec3 Facing(const MeshBatch& batch, std::size_t first_index) {
  const auto& i = batch.indices();
  const glm::vec3 a = Position(batch, i[first_index]), b = Position(batch, i[first_index + 1]),
                  c = Position(batch, i[first_index + 2]);
  return glm::normalize(glm::cross(b - a, c - a));
}

TEST(MeshBatch, OneRunPerMaterialWhateverTheNumberOfMeshes) {
  engine::MeshRenderer red, also_red, blue;
  for (engine::MeshRenderer* r : {&red, &also_red, &blue}) r->mesh = TwoSlots();
  red.materials = {Colour(1.0f)};  // both slots in red
  also_red.materials = {Colour(1.0f), Colour(1.0f)};
  blue.materials = {Colour(1.0f), Colour(0.2f)};  // its second slot differs

  MeshBatch batch;
  for (const engine::MeshRenderer* r : {&red, &also_red, &blue}) batch.Add(*r, glm::mat4(1.0f), true, true);
  batch.Finish();
  ASSERT_EQ(batch.runs().size(), 2u);
  EXPECT_EQ(batch.runs()[0].index_count, 5u * 3u) << "every red triangle in one run";
  EXPECT_EQ(batch.runs()[1].index_count, 3u);
  EXPECT_EQ(batch.runs()[1].first_index, 15u);
  EXPECT_EQ(batch.vertices().size(), 9u * MeshBatch::kFloatsPerVertex) << "each mesh's vertices once";

  // The views a mesh belongs to and whether shadows fall on it keep runs apart.
  batch.Clear();
  engine::MeshRenderer unshaded = red;
  unshaded.receive_shadows = false;
  batch.Add(red, glm::mat4(1.0f), true, false);
  batch.Add(red, glm::mat4(1.0f), false, true);
  batch.Add(unshaded, glm::mat4(1.0f), true, false);
  batch.Finish();
  ASSERT_EQ(batch.runs().size(), 3u);
  EXPECT_TRUE(batch.runs()[0].seen && !batch.runs()[0].casts && batch.runs()[0].receives);
  EXPECT_TRUE(!batch.runs()[1].seen && batch.runs()[1].casts);
  EXPECT_FALSE(batch.runs()[2].receives);

  // The renderer may keep the map's shadows off a renderer that asks for them (the ground, which takes flat ones).
  batch.Clear();
  batch.Add(red, *red.mesh, glm::mat4(1.0f), true, false, false);
  batch.Finish();
  ASSERT_EQ(batch.runs().size(), 1u);
  EXPECT_FALSE(batch.runs()[0].receives);
}

TEST(MeshBatch, VerticesArePlacedInTheWorldAndMirroredOnesStillFaceOut) {
  engine::MeshRenderer part;
  part.mesh = TwoSlots();
  part.materials = {Colour(1.0f), Colour(0.5f)};
  const glm::mat4 moved_and_turned =
      glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)), glm::radians(90.0f), glm::vec3(0, 1, 0));
  const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  struct Case {
    const char* what;
    glm::mat4 pose;
    glm::vec3 second_vertex, normal;
  };
  for (const Case& c : {Case{"moved and turned", moved_and_turned, {5, 0, -1}, {1, 0, 0}},
                        Case{"mirrored front to back", mirrored, {1, 0, 0}, {0, 0, -1}},
                        Case{"stretched", glm::scale(glm::mat4(1.0f), glm::vec3(3, 1, 1)), {3, 0, 0}, {0, 0, 1}}}) {
    MeshBatch batch;
    batch.Add(part, c.pose, true, true);
    batch.Finish();
    ASSERT_EQ(batch.runs().size(), 2u) << c.what;
    const float near = 1e-5f;
    EXPECT_LT(glm::distance(Position(batch, 1), c.second_vertex), near) << c.what;
    EXPECT_LT(glm::distance(Normal(batch, 0), c.normal), near) << c.what << ": unit length, turned with the mesh";
    // The first slot's triangle faces where its normal points, mirrored or not; the second is wound the other way
    // and so faces away.
    EXPECT_LT(glm::distance(Facing(batch, batch.runs()[0].first_index), c.normal), near) << c.what;
    EXPECT_LT(glm::distance(Facing(batch, batch.runs()[1].first_index), -c.normal), near) << c.what;
  }
}

TEST(MeshBatch, ARendererWithoutAMeshOrSlotsAddsNothing) {
  engine::MeshRenderer empty;
  engine::MeshRenderer no_slots;
  no_slots.mesh = std::make_shared<engine::Mesh>();
  MeshBatch batch;
  batch.Add(empty, glm::mat4(1.0f), true, true);
  batch.Add(no_slots, glm::mat4(1.0f), true, true);
  batch.Finish();
  EXPECT_TRUE(batch.runs().empty());
  EXPECT_TRUE(batch.indices().empty());
}

}  // namespace
