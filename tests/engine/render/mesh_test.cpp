/*
 * Pins how a mesh counts its contents, measures its bounds and judges its own validity. The tests
 * start from the same valid triangle and extend or damage it, so a changed result comes from that
 * one alteration. Validity is asked with and without a string for the reason, since a null pointer
 * is an accepted argument.
 */
#include "engine/render/mesh.h"

#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tests rely on these details: three vertices make 3 the first bad index, and the name must
// turn up in every reason for rejection.
Mesh OneTriangle() {
  Mesh mesh;
  mesh.name = "triangle";
  mesh.AddVertex({0, 0, 0}, {0, 0, 1}, {0, 0});
  mesh.AddVertex({1, 0, 0}, {0, 0, 1}, {1, 0});
  mesh.AddVertex({0, 2, 0}, {0, 0, 1}, {0, 1});
  mesh.submeshes = {{0, 1, 2}};
  return mesh;
}

TEST(MeshTest, GoodAndEmptyMeshesAreValid) {
  std::string why;
  EXPECT_TRUE(OneTriangle().Valid(&why)) << why;
  EXPECT_TRUE(Mesh{}.Valid(nullptr));
  EXPECT_EQ(Mesh{}.triangle_count(), 0u);
}

TEST(MeshTest, CountsAndBoundsCoverEverySubmeshAndVertex) {
  Mesh mesh = OneTriangle();
  mesh.AddVertex({-3, 0.5f, 4}, {1, 0, 0}, {0, 0});
  // Six indices add two triangles to the first one, giving three. The new vertex supplies the
  // lowest x (-3) and highest z (4), while the highest y (2) still comes from the old ones.
  mesh.submeshes.push_back({0, 3, 1, 1, 3, 2});
  EXPECT_EQ(mesh.vertex_count(), 4u);
  EXPECT_EQ(mesh.triangle_count(), 3u);
  const MeshBounds bounds = mesh.Bounds();
  EXPECT_EQ(bounds.min, glm::vec3(-3, 0, 0));
  EXPECT_EQ(bounds.max, glm::vec3(1, 2, 4));
  // Without vertices the bounds are a zero box at the origin, not an inverted or infinite one.
  EXPECT_EQ(Mesh{}.Bounds().min, glm::vec3(0));
  EXPECT_EQ(Mesh{}.Bounds().max, glm::vec3(0));
}

TEST(MeshTest, ValidRejectsEachFaultWithItsReason) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Fault {
    const char* label;
    std::function<void(Mesh&)> do_break;
    const char* reason_mentions;
  };
  // Each entry breaks one rule and names a fragment the reason must contain. Removing one of three
  // normals leaves "2 normals", for example, and a bad index in an added submesh must be reported
  // with that submesh's number.
  const Fault faults[] = {
      {"normal missing", [](Mesh& m) { m.normals.pop_back(); }, "2 normals"},
      {"uv missing", [](Mesh& m) { m.uvs.pop_back(); }, "2 uvs"},
      {"index out of range", [](Mesh& m) { m.submeshes[0][2] = 3; }, "out of range"},
      {"index out of range in a later submesh", [](Mesh& m) { m.submeshes.push_back({0, 1, 7}); }, "submesh 1"},
      {"incomplete triangle", [](Mesh& m) { m.submeshes[0].push_back(0); }, "multiple of 3"},
      {"position not finite", [](Mesh& m) { m.positions[1].y = kNan; }, "not finite"},
      {"normal not finite", [](Mesh& m) { m.normals[0] = {kNan, 0, 0}; }, "not finite"},
      {"uv not finite", [](Mesh& m) { m.uvs[2].x = kInf; }, "not finite"},
      {"normal too short", [](Mesh& m) { m.normals[1] = {0, 0, 0.99f}; }, "normal 1"},
      {"normal zero", [](Mesh& m) { m.normals[2] = {0, 0, 0}; }, "normal 2"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.label);
    Mesh mesh = OneTriangle();
    fault.do_break(mesh);
    std::string why;
    EXPECT_FALSE(mesh.Valid(&why));
    EXPECT_NE(why.find(fault.reason_mentions), std::string::npos) << why;
    EXPECT_NE(why.find("triangle"), std::string::npos) << "the reason names the mesh: " << why;
    EXPECT_FALSE(mesh.Valid(nullptr));
  }
}

TEST(MeshTest, NormalsWithinToleranceOfUnitLengthAreValid) {
  Mesh mesh = OneTriangle();
  // An error of 0.0009 in length passes, while the 0.01 error in the fault table is refused, so
  // the tolerance lies between them.
  mesh.normals[0] = {0, 0, 1.0009f};
  mesh.normals[1] = {0, 0, 0.9991f};
  std::string why;
  EXPECT_TRUE(mesh.Valid(&why)) << why;
}

}  // namespace
}  // namespace engine
