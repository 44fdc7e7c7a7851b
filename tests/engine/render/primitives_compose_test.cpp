// The shapes made from other shapes: a quad, a transformed mesh, uvs squeezed into a rectangle, pieces merged
// into material slots. What can go wrong is the winding after a mirror, the normals after a squash, and a piece
// landing in the wrong slot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.h"

namespace engine {
namespace {

// Every triangle wound counter-clockwise seen from the side its vertices' normals point to.
bool FacesItsNormals(const Mesh& mesh) {
  for (const auto& indices : mesh.submeshes) {
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      const glm::vec3 a = mesh.positions[indices[t]], b = mesh.positions[indices[t + 1]], c = mesh.positions[indices[t + 2]];
      const glm::vec3 n = mesh.normals[indices[t]] + mesh.normals[indices[t + 1]] + mesh.normals[indices[t + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-9f) continue;
      if (glm::dot(face, n) <= 0.0f) return false;
    }
  }
  return true;
}

TEST(PrimitivesCompose, QuadFacesForwardWithItsUvCorners) {
  const Mesh q = Quad({2.0f, 1.0f}, {0.05f, 0.0f}, {1.05f, 1.0f});
  std::string why;
  ASSERT_TRUE(q.Valid(&why)) << why;
  EXPECT_EQ(q.triangle_count(), 2u);
  EXPECT_TRUE(FacesItsNormals(q));
  for (std::size_t i = 0; i < q.vertex_count(); ++i) {
    EXPECT_EQ(q.normals[i], glm::vec3(0, 0, 1));
    // The left edge carries uv_min.x, the right uv_max.x; bottom and top likewise.
    EXPECT_FLOAT_EQ(q.uvs[i].x, q.positions[i].x < 0.0f ? 0.05f : 1.05f);
    EXPECT_FLOAT_EQ(q.uvs[i].y, q.positions[i].y < 0.0f ? 0.0f : 1.0f);
  }
  EXPECT_NE(q.name, Quad({2.0f, 1.0f}).name);
  EXPECT_EQ(Quad({0.0f, 1.0f}).vertex_count(), 0u);
  EXPECT_EQ(Quad({1.0f, std::numeric_limits<float>::infinity()}).vertex_count(), 0u);
}

TEST(PrimitivesCompose, TransformedKeepsTheOutsideOutUnderMirrorsAndSquashes) {
  const Mesh sphere = Sphere(1.0f, 12, 8);
  struct Case {
    const char* what;
    glm::mat4 m;
  };
  const Case cases[] = {
      {"turned", glm::rotate(glm::mat4(1.0f), 1.0f, {0.3f, 1.0f, 0.2f})},
      {"squashed", glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.3f})},
      {"mirrored", glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f})},
      {"mirrored and moved", glm::translate(glm::mat4(1.0f), {2, 0, 0}) * glm::scale(glm::mat4(1.0f), {1, -2, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mesh t = Transformed(sphere, c.m);
    std::string why;
    ASSERT_TRUE(t.Valid(&why)) << why;
    EXPECT_TRUE(FacesItsNormals(t));
    EXPECT_NE(t.name, sphere.name);
    // The normals point away from the (moved) centre.
    const glm::vec3 centre(c.m[3]);
    for (std::size_t i = 0; i < t.vertex_count(); i += 7) EXPECT_GT(glm::dot(t.normals[i], t.positions[i] - centre), 0.0f);
  }
  EXPECT_EQ(Transformed(sphere, glm::scale(glm::mat4(1.0f), {1.0f, 0.0f, 1.0f})).vertex_count(), 0u);
  glm::mat4 broken(1.0f);
  broken[3][0] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Transformed(sphere, broken).vertex_count(), 0u);
}

TEST(PrimitivesCompose, UvIntoSqueezesAndMergedFillsTheNamedSlots) {
  const Mesh box = UvInto(Box({1, 1, 1}), {0.5f, 0.25f}, {0.75f, 0.5f});
  for (const glm::vec2 uv : box.uvs) {
    EXPECT_GE(uv.x, 0.5f);
    EXPECT_LE(uv.x, 0.75f);
    EXPECT_GE(uv.y, 0.25f);
    EXPECT_LE(uv.y, 0.5f);
  }
  EXPECT_NE(box.name, Box({1, 1, 1}).name);

  const Mesh a = Box({1, 1, 1}), b = Translated(Sphere(0.5f, 8, 6), {3, 0, 0});
  const Mesh merged = Merged({{a, 2}, {b, 0}, {Quad({1, 1}), -1}});
  std::string why;
  ASSERT_TRUE(merged.Valid(&why)) << why;
  ASSERT_EQ(merged.submeshes.size(), 3u);  // slot 1 named by nobody, yet present
  EXPECT_EQ(merged.submeshes[0].size(), b.submeshes[0].size());
  EXPECT_TRUE(merged.submeshes[1].empty());
  EXPECT_EQ(merged.submeshes[2].size(), a.submeshes[0].size());
  EXPECT_EQ(merged.vertex_count(), a.vertex_count() + b.vertex_count());
  // Slot 2's triangles are the box's: every one of its vertices lies within the box.
  for (std::uint32_t i : merged.submeshes[2]) EXPECT_LE(glm::length(merged.positions[i]), 0.9f);
  EXPECT_NE(Merged({{a, 0}, {b, 1}}).name, Merged({{a, 1}, {b, 0}}).name);
  EXPECT_EQ(Merged({}).vertex_count(), 0u);
}

}  // namespace
}  // namespace engine
