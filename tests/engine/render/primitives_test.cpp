/*
 * Builds each primitive shape and checks the mesh itself instead of comparing it with stored data.
 * Helper functions weld repeated vertices, look for open or doubled edges and compare winding with
 * normals; they return a description of the first fault, or an empty string, so a failed
 * comparison prints the reason. A table of shapes goes through all of these checks, and smaller
 * tests pin uv layout, normals and names. The last table feeds in bad arguments, where the result
 * must still be a valid mesh, often an empty one.
 */
#include "engine/render/primitives.h"

#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each vertex's index after merging vertices within 1e-5 of an earlier one (seams and poles repeat positions).
std::vector<std::uint32_t> Welded(const Mesh& mesh) {
  std::vector<std::uint32_t> welded(mesh.vertex_count());
  for (std::uint32_t i = 0; i < welded.size(); ++i) {
    welded[i] = i;
    for (std::uint32_t j = 0; j < i; ++j) {
      // Only vertices that stand for themselves are candidates, so a result points straight at a
      // representative and never at a vertex that was itself merged. The search is quadratic,
      // which suits the small meshes used here.
      if (welded[j] == j && glm::distance(mesh.positions[i], mesh.positions[j]) <= 1e-5f) {
        welded[i] = j;
        break;
      }
    }
  }
  return welded;
}

// Closed and consistently wound: every directed edge occurs once and its reverse once, so each edge joins
// exactly two triangles that agree on which side is out. Returns the first edge that breaks this.
std::string WatertightFault(const Mesh& mesh) {
  // Edges are compared by welded index, because vertices duplicated for a uv seam or a hard edge
  // would otherwise look like open borders.
  const std::vector<std::uint32_t> welded = Welded(mesh);
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
  for (const auto& indices : mesh.submeshes) {
    for (std::size_t t = 0; t < indices.size(); t += 3) {
      for (int e = 0; e < 3; ++e) {
        const std::uint32_t a = welded[indices[t + e]], b = welded[indices[t + (e + 1) % 3]];
        // Two corners welded into one leave a triangle without area, and its edge from a vertex to
        // itself would count as its own reverse.
        if (a == b) return "triangle " + std::to_string(t / 3) + " collapses";
        ++directed[{a, b}];
      }
    }
  }
  for (const auto& [edge, count] : directed) {
    const auto reverse = directed.find({edge.second, edge.first});
    // A count above one means that two triangles run along the edge in the same direction, so one
    // is flipped or too many meet there. A missing reverse means an open border.
    if (count != 1 || reverse == directed.end() || reverse->second != 1) {
      return "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) +
             " is not shared by two triangles";
    }
  }
  return "";
}

// The face normal from the winding must point the way the vertex normals do.
std::string WindingFault(const Mesh& mesh) {
  for (const auto& indices : mesh.submeshes) {
    for (std::size_t t = 0; t < indices.size(); t += 3) {
      const glm::vec3 &a = mesh.positions[indices[t]], &b = mesh.positions[indices[t + 1]],
                      &c = mesh.positions[indices[t + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      const glm::vec3 vertices = mesh.normals[indices[t]] + mesh.normals[indices[t + 1]] + mesh.normals[indices[t + 2]];
      // Written as a negated comparison so that NaN and a triangle of zero area, whose dot product
      // is 0, are reported as well.
      if (!(glm::dot(face, vertices) > 0.0f)) return "triangle " + std::to_string(t / 3) + " faces inwards";
    }
  }
  return "";
}

// One row of the shape table. The mesh is built by a function so that construction happens inside
// the test loop, under the row's label. Shapes that are not closed skip the watertight check,
// since their borders are open by design.
struct ShapeCase {
  const char* label;
  std::function<Mesh()> make;
  bool closed;
  std::optional<MeshBounds> bounds;  // none where the segments cannot reach the radius on x and z
};

// A box of this size about the origin: (1, 2, 3) gives -(0.5, 1, 1.5) to (0.5, 1, 1.5).
MeshBounds Centred(glm::vec3 size) { return {-size * 0.5f, size * 0.5f}; }

// A counter-clockwise outline with a handle only 0.01 wide, from x 0.05 to 0.06, rising out of the
// shoulders at y 0.56. The corners where it meets them are concave, so a simple fan of triangles
// would not do for the caps.
const std::vector<glm::vec2> kBladeOutline = {{0, 0},       {0.11f, 0},    {0.11f, 0.5f}, {0.08f, 0.56f},
                                              {0.06f, 0.56f}, {0.06f, 0.7f}, {0.05f, 0.7f}, {0.05f, 0.56f},
                                              {0.03f, 0.56f}, {0, 0.5f}};

// The round shapes with stated bounds have segment counts divisible by four, which lets a ring
// reach the radius at both ends of x and z; 3 and 7 segments cannot. The pinched lathe returns to
// the axis halfway up, so its two halves meet in a single welded point. The last outline runs
// clockwise, repeats points and ends on its first one, yet must come out closed and facing
// outwards.
std::vector<ShapeCase> Shapes() {
  return {
      {"box", [] { return Box({1, 2, 3}); }, true, Centred({1, 2, 3})},
      {"thin box", [] { return Box({2, 0.01f, 0.5f}); }, true, Centred({2, 0.01f, 0.5f})},
      {"ball", [] { return Sphere(0.036f, 16, 8); }, true, Centred(glm::vec3(0.072f))},
      {"coarsest sphere", [] { return Sphere(1, 3, 2); }, true, std::nullopt},
      {"odd sphere", [] { return Sphere(2, 7, 5); }, true, std::nullopt},
      {"capsule", [] { return Capsule(0.3f, 1.8f, 12, 6); }, true, Centred({0.6f, 1.8f, 0.6f})},
      {"capsule as tall as wide", [] { return Capsule(0.5f, 1, 8, 3); }, true, Centred({1, 1, 1})},
      {"stump", [] { return Cylinder(0.02f, 0.71f, 8, true); }, true, Centred({0.04f, 0.71f, 0.04f})},
      {"open tube", [] { return Cylinder(1, 2, 12, false); }, false, Centred({2, 2, 2})},
      {"ground", [] { return Plane({20, 30}, 4, 6); }, false, Centred({20, 0, 30})},
      {"closed lathe", [] { return Lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 8); }, true, Centred({1, 2, 1})},
      {"cone", [] { return Lathe({{0, 0}, {1, 0}, {0, 2}}, 8); }, true, MeshBounds{{-1, 0, -1}, {1, 2, 1}}},
      {"pinched lathe", [] { return Lathe({{0, -1}, {1, -1}, {0, 0}, {1, 1}, {0, 1}}, 4); }, true, Centred({2, 2, 2})},
      {"bat handle", [] { return Lathe({{0.016f, 0}, {0.014f, 0.1f}, {0.016f, 0.2f}, {0.02f, 0.25f}}, 8); }, false,
       MeshBounds{{-0.02f, 0, -0.02f}, {0.02f, 0.25f, 0.02f}}},
      {"cup", [] { return Lathe({{0, 0}, {0.04f, 0}, {0.05f, 0.1f}}, 12); }, false,
       MeshBounds{{-0.05f, 0, -0.05f}, {0.05f, 0.1f, 0.05f}}},
      {"board", [] { return Extrusion({{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, 0.1f); }, true,
       Centred({2, 1, 0.1f})},
      {"concave blade", [] { return Extrusion(kBladeOutline, 0.06f); }, true,
       MeshBounds{{0, 0, -0.03f}, {0.11f, 0.7f, 0.03f}}},
      {"clockwise outline, repeated and in-line points",
       [] { return Extrusion({{0, 0}, {0, 1}, {0, 2}, {3, 2}, {3, 2}, {3, 0}, {0, 0}}, 1); }, true,
       MeshBounds{{0, 0, -0.5f}, {3, 2, 0.5f}}},
  };
}

TEST(PrimitivesTest, ShapesAreValidClosedWoundOutwardsAndSized) {
  for (const ShapeCase& shape : Shapes()) {
    SCOPED_TRACE(shape.label);
    const Mesh mesh = shape.make();
    std::string why;
    // The helpers below index positions and normals directly, so validity has to be established
    // first. A failure here ends the whole test, leaving the remaining shapes unchecked.
    ASSERT_TRUE(mesh.Valid(&why)) << why;
    ASSERT_GT(mesh.triangle_count(), 0u);
    EXPECT_EQ(mesh.submeshes.size(), 1u);
    EXPECT_EQ(WindingFault(mesh), "");
    if (shape.closed) {
      EXPECT_EQ(WatertightFault(mesh), "");
    }
    for (const glm::vec2& uv : mesh.uvs) {
      EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << uv.x << "," << uv.y;
    }
    const MeshBounds bounds = mesh.Bounds();
    // Without expected bounds the mesh is compared with itself, which passes trivially; the check
    // after the loop then covers the height instead.
    const MeshBounds expected = shape.bounds.value_or(bounds);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(bounds.min[axis], expected.min[axis], 1e-5f) << "axis " << axis;
      EXPECT_NEAR(bounds.max[axis], expected.max[axis], 1e-5f) << "axis " << axis;
    }
    if (!shape.bounds) {
      // If the top is at h and the extent is 2h, the bottom must be at -h. Only the y axis is
      // checked this way.
      EXPECT_NEAR(bounds.max.y - bounds.min.y, 2 * bounds.max.y, 1e-5f) << "centred on the origin";
    }
  }
}

TEST(PrimitivesTest, BoxHasOwnUvSquarePerFace) {
  const Mesh box = Box({1, 2, 3});
  EXPECT_EQ(box.vertex_count(), 24u);
  EXPECT_EQ(box.triangle_count(), 12u);
  for (std::size_t face = 0; face < 6; ++face) {
    std::set<std::pair<float, float>> corners;
    // Relies on each face's four vertices being stored together, 24 in all, with none shared
    // between faces. Since the set drops duplicates, it equals the four corners only if each one
    // occurs exactly once.
    for (std::size_t i = face * 4; i < face * 4 + 4; ++i) {
      corners.insert({box.uvs[i].x, box.uvs[i].y});
      EXPECT_EQ(box.normals[i], box.normals[face * 4]) << "flat face " << face;
    }
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}})) << "face " << face;
  }
}

TEST(PrimitivesTest, PlaneIsAGridWithUvAlongXAndZ) {
  const Mesh plane = Plane({4, 2}, 4, 2);
  // 4 by 2 cells need 5 x 3 = 15 vertices and 4 x 2 x 2 = 16 triangles.
  EXPECT_EQ(plane.vertex_count(), 15u);
  EXPECT_EQ(plane.triangle_count(), 16u);
  for (std::size_t i = 0; i < plane.vertex_count(); ++i) {
    EXPECT_EQ(plane.normals[i], glm::vec3(0, 1, 0));
    // The plane is centred, so x from -2 to 2 maps to u from 0 to 1, and z from -1 to 1 maps to v
    // likewise.
    EXPECT_FLOAT_EQ(plane.uvs[i].x, plane.positions[i].x / 4 + 0.5f);
    EXPECT_FLOAT_EQ(plane.uvs[i].y, plane.positions[i].z / 2 + 0.5f);
  }
}

TEST(PrimitivesTest, RoundShapesRunVUpwards) {
  const std::pair<const char*, Mesh> shapes[] = {
      {"sphere", Sphere(1, 8, 6)},
      {"capsule", Capsule(0.5f, 3, 8, 4)},
      {"tube", Cylinder(1, 2, 6, false)},
      {"lathe", Lathe({{0, 0}, {1, 0.5f}, {0.5f, 1}}, 6)},
  };
  for (const auto& [label, mesh] : shapes) {
    SCOPED_TRACE(label);
    for (std::size_t a = 0; a < mesh.vertex_count(); ++a) {
      for (std::size_t b = 0; b < mesh.vertex_count(); ++b) {
        // Every ordered pair is compared: a vertex that is lower must also have the smaller v. The
        // 1e-6 margin keeps rounding within one ring from counting as a difference in height, and
        // vertices at equal height are left unconstrained.
        if (mesh.positions[a].y < mesh.positions[b].y - 1e-6f) {
          ASSERT_LT(mesh.uvs[a].y, mesh.uvs[b].y);
        }
      }
    }
  }
}

TEST(PrimitivesTest, PolesHaveNormalsAlongTheAxis) {
  const Mesh sphere = Sphere(1, 8, 4);
  int poles = 0;
  for (std::size_t i = 0; i < sphere.vertex_count(); ++i) {
    // The comparison is exact, so the poles must land on 1 and -1 without rounding error; a near
    // miss would show up in the count below. The normal's y then equals the position's.
    if (std::abs(sphere.positions[i].y) == 1.0f) {
      ++poles;
      EXPECT_EQ(sphere.normals[i], glm::vec3(0, sphere.positions[i].y, 0));
    }
  }
  EXPECT_EQ(poles, 16) << "one pole vertex per segment at each end";
}

TEST(PrimitivesTest, SharpLatheCornersKeepFlatNormals) {
  // A closed cylinder: the ends must shade flat, not as a dome.
  const Mesh mesh = Lathe({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 8);
  for (std::size_t i = 0; i < mesh.vertex_count(); ++i) {
    const glm::vec3 n = mesh.normals[i];
    // A normal must lie either along the axis or straight out from it. Averaging the two at a
    // right-angled rim would give a y of about 0.71, which fails both tests.
    EXPECT_TRUE(std::abs(std::abs(n.y) - 1) < 1e-6f || std::abs(n.y) < 1e-6f) << n.x << "," << n.y << "," << n.z;
  }
}

TEST(PrimitivesTest, ShortCapsuleIsTheSphere) {
  // A height of 0.5 is less than the diameter of 2, so no straight part is left and the vertices,
  // normals and indices must match the sphere's exactly.
  const Mesh capsule = Capsule(1, 0.5f, 8, 6);
  const Mesh sphere = Sphere(1, 8, 6);
  EXPECT_EQ(capsule.positions, sphere.positions);
  EXPECT_EQ(capsule.normals, sphere.normals);
  EXPECT_EQ(capsule.submeshes, sphere.submeshes);
}

TEST(PrimitivesTest, NamesDifferExactlyWhenGeometryDoes) {
  // Neighbouring entries mostly differ in a single argument. The two boxes differ by only 0.0001
  // in depth, so a name that rounds its numbers too coarsely would repeat.
  const std::vector<Mesh> meshes = {
      Box({1, 2, 3}), Box({1, 2, 3.0001f}), Sphere(1, 8, 6), Sphere(1, 8, 7), Capsule(1, 3, 8, 6),
      Capsule(1, 4, 8, 6), Cylinder(1, 2, 8, true), Cylinder(1, 2, 8, false), Plane({1, 1}, 2, 3),
      Plane({1, 1}, 3, 2), Lathe({{0, 0}, {1, 1}}, 8), Lathe({{0, 0}, {1, 2}}, 8),
      Extrusion({{0, 0}, {1, 0}, {0, 1}}, 1), Extrusion({{0, 0}, {2, 0}, {0, 1}}, 1),
  };
  std::set<std::string> names;
  for (const Mesh& mesh : meshes) {
    EXPECT_FALSE(mesh.name.empty());
    EXPECT_TRUE(names.insert(mesh.name).second) << "repeated name " << mesh.name;
  }
  // Refers to the third entry of the list above, so keep Sphere(1, 8, 6) at index 2 when adding
  // meshes.
  EXPECT_EQ(Sphere(1, 8, 6).name, meshes[2].name);
  // Two segments are raised to the minimum of three, so both calls build the same mesh and must
  // share a name.
  EXPECT_EQ(Sphere(1, 2, 6).name, Sphere(1, 3, 6).name) << "clamped arguments name what was built";
}

TEST(PrimitivesTest, BadArgumentsGiveValidMeshes) {
  // What a bad argument should lead to. kEither is for input where the test demands no particular
  // outcome beyond a valid mesh.
  enum class Expect { kEmpty, kNotEmpty, kEither };
  struct BadCase {
    const char* label;
    std::function<Mesh()> make;
    Expect expect;
  };
  // Sizes that are zero, negative or not finite generally give an empty mesh, whereas counts out
  // of range are clamped and still give a shape. INT_MAX segments must therefore be cut down
  // before anything is allocated. A negative capsule height is an exception among the sizes and
  // still gives a shape, as does a negative lathe radius.
  const BadCase cases[] = {
      {"box negative", [] { return Box({-1, 1, 1}); }, Expect::kEmpty},
      {"box zero", [] { return Box({1, 0, 1}); }, Expect::kEmpty},
      {"box nan", [] { return Box({1, 1, kNan}); }, Expect::kEmpty},
      {"sphere negative", [] { return Sphere(-1, 8, 8); }, Expect::kEmpty},
      {"sphere infinite", [] { return Sphere(kInf, 8, 8); }, Expect::kEmpty},
      {"sphere too few segments and rings", [] { return Sphere(1, 0, -5); }, Expect::kNotEmpty},
      {"sphere too many segments", [] { return Sphere(1, INT_MAX, 2); }, Expect::kNotEmpty},
      {"capsule nan height", [] { return Capsule(1, kNan, 8, 4); }, Expect::kEmpty},
      {"capsule negative height", [] { return Capsule(1, -3, 8, 4); }, Expect::kNotEmpty},
      {"capsule zero radius", [] { return Capsule(0, 2, 8, 4); }, Expect::kEmpty},
      {"capsule too few rings", [] { return Capsule(1, 3, 2, INT_MIN); }, Expect::kNotEmpty},
      {"cylinder zero height", [] { return Cylinder(1, 0, 8, true); }, Expect::kEmpty},
      {"cylinder too few segments", [] { return Cylinder(1, 1, -1, true); }, Expect::kNotEmpty},
      {"plane negative", [] { return Plane({-1, 1}, 2, 2); }, Expect::kEmpty},
      {"plane too few divisions", [] { return Plane({1, 1}, 0, -3); }, Expect::kNotEmpty},
      {"plane too many divisions", [] { return Plane({1, 1}, INT_MAX, 1); }, Expect::kNotEmpty},
      {"lathe without points", [] { return Lathe({}, 8); }, Expect::kEmpty},
      {"lathe of one point", [] { return Lathe({{1, 0}}, 8); }, Expect::kEmpty},
      {"lathe of one repeated point", [] { return Lathe({{1, 0}, {1, 0}}, 8); }, Expect::kEmpty},
      {"lathe on the axis", [] { return Lathe({{0, 0}, {0, 1}}, 8); }, Expect::kEmpty},
      {"lathe nan", [] { return Lathe({{0, 0}, {kNan, 1}}, 8); }, Expect::kEmpty},
      {"lathe negative radius", [] { return Lathe({{-1, 0}, {1, 1}}, 0); }, Expect::kNotEmpty},
      {"lathe turning back", [] { return Lathe({{1, 0}, {1, 1}, {1, 0}}, 8); }, Expect::kNotEmpty},
      {"extrusion of two points", [] { return Extrusion({{0, 0}, {1, 0}}, 1); }, Expect::kEmpty},
      {"extrusion in a line", [] { return Extrusion({{0, 0}, {1, 0}, {2, 0}}, 1); }, Expect::kEmpty},
      {"extrusion zero depth", [] { return Extrusion({{0, 0}, {1, 0}, {0, 1}}, 0); }, Expect::kEmpty},
      {"extrusion infinite point", [] { return Extrusion({{0, 0}, {kInf, 0}, {0, 1}}, 1); }, Expect::kEmpty},
      {"extrusion crossing itself", [] { return Extrusion({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1); }, Expect::kEither},
  };
  for (const BadCase& bad : cases) {
    SCOPED_TRACE(bad.label);
    const Mesh mesh = bad.make();
    std::string why;
    // Checked for every row, whatever is expected of it: an empty mesh counts as valid, so bad
    // input never yields stray indices or broken normals.
    EXPECT_TRUE(mesh.Valid(&why)) << why;
    if (bad.expect == Expect::kEmpty) {
      // Neither count can be negative, so a sum of zero means that there are no vertices and no
      // triangles.
      EXPECT_EQ(mesh.vertex_count() + mesh.triangle_count(), 0u);
    }
    if (bad.expect == Expect::kNotEmpty) {
      EXPECT_GT(mesh.triangle_count(), 0u);
    }
  }
}

}  // namespace
}  // namespace engine
