/*
 * Generates triangle meshes from a few numbers or a list of points, and reshapes or joins finished
 * ones. Round shapes are described as a profile of (radius, y) points that Revolve sweeps about
 * the y axis; flat faces go through AddQuad; an extrusion first cleans, orients and triangulates
 * its outline. Generators check and clamp their arguments before building the name, so the name
 * records the values really used. Refused input comes back as an empty mesh, and the functions
 * that take a mesh work on their own copy and append to its name.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

// Bounds the work and keeps indices far inside 32 bits: a sphere of 1024 by 1024 has 1,050,623
// vertices.
constexpr int kMaxSegments = 1024;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The finite test also turns away infinity, which a plain comparison with 0 would let through.
bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Positive when b points to the left of a, that is counter-clockwise: (1, 0) with (0, 1) gives 1.
// The outline code relies on this sign for winding and convexity.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shortest text that reads back as the same float, so names differ exactly when the numbers do.
std::string Num(float value) {
  char text[32];
  // to_chars ignores the locale and writes no terminator, so the text's end is taken from
  // result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Points(const std::vector<glm::vec2>& points) {
  std::string text;
  for (glm::vec2 p : points) text += ";" + Num(p.x) + "," + Num(p.y);
  return text;
}

// Angles start at +z and turn towards +x, which makes a profile listed upwards face outwards with the index order used
// below. Wrapping by index keeps the seam's duplicate vertices at exactly the same place.
glm::vec3 AroundY(float radius, float y, int step, int segments) {
  // With 4 segments, step 1 lands on +x and step 4 wraps to step 0. The sine of a float 2 * pi is
  // not exactly 0, so without the wrap the seam would not quite close.
  const float angle = kTwoPi * static_cast<float>(step % segments) / static_cast<float>(segments);
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// Gives the direction through the middle of a segment, for vertices on the axis. There is one per
// segment and no seam duplicate, so no wrap is needed.
glm::vec3 AroundYHalfStep(float radius, float y, int step, int segments) {
  const float angle = kTwoPi * (static_cast<float>(step) + 0.5f) / static_cast<float>(segments);
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// One point of a profile with the normal it is shaded by. A hard corner is two of these at the
// same place, one ending a strip and one starting the next.
struct ProfilePoint {
  glm::vec2 at;      // (radius, y); radius 0 is on the axis
  glm::vec2 normal;  // (outward, up), unit length
  float v = 0.0f;
};

// v as the distance along the profile, so a texture is not stretched where the profile runs fast.
void SetArcLengthV(std::vector<ProfilePoint>& points) {
  // Needs at least one point, since the total is read from the back of the list. Spans of length 1
  // and 3 give v = 0, 0.25 and 1.
  std::vector<float> lengths(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) {
    lengths[i] = lengths[i - 1] + glm::length(points[i].at - points[i - 1].at);
  }
  const float total = lengths.back();
  for (std::size_t i = 0; i < points.size(); ++i) points[i].v = total > 0.0f ? lengths[i] / total : 0.0f;
}

// Revolves one smooth run of profile points. A ring off the axis has segments + 1 vertices (the seam twice, for u); a
// point on the axis has one vertex per segment, half a step round, so no triangle collapses there.
void Revolve(const std::vector<ProfilePoint>& strip, int segments, Mesh& mesh, std::vector<std::uint32_t>& indices) {
  // Index of each profile point's first vertex. It has to be remembered because points on the axis
  // add one vertex fewer than the others.
  std::vector<std::uint32_t> first(strip.size());
  for (std::size_t k = 0; k < strip.size(); ++k) {
    const ProfilePoint& p = strip[k];
    // An exact comparison, so whoever builds a profile must write the axis as exactly 0 and not as
    // a tiny radius.
    const bool on_axis = p.at.x == 0.0f;
    first[k] = static_cast<std::uint32_t>(mesh.vertex_count());
    const int count = on_axis ? segments : segments + 1;
    for (int j = 0; j < count; ++j) {
      const glm::vec3 position = on_axis ? glm::vec3(0.0f, p.at.y, 0.0f) : AroundY(p.at.x, p.at.y, j, segments);
      const glm::vec3 around = on_axis ? AroundYHalfStep(1.0f, 0.0f, j, segments) : AroundY(1.0f, 0.0f, j, segments);
      // The profile normal's outward part is spread along the direction round the axis and its
      // upward part becomes y. On the axis this makes a cone's tip lean towards the middle of each
      // triangle.
      const glm::vec3 normal = glm::normalize(glm::vec3(around.x * p.normal.x, p.normal.y, around.z * p.normal.x));
      const float u = (static_cast<float>(j) + (on_axis ? 0.5f : 0.0f)) / static_cast<float>(segments);
      mesh.AddVertex(position, normal, {u, p.v});
    }
  }
  for (std::size_t k = 0; k + 1 < strip.size(); ++k) {
    const bool lower_on_axis = strip[k].at.x == 0.0f;
    const bool upper_on_axis = strip[k + 1].at.x == 0.0f;
    // Two points on the axis enclose no surface between them.
    if (lower_on_axis && upper_on_axis) continue;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      // a and b are neighbours on the lower ring, c and d the ones above them, in order a, b, d, c
      // counter-clockwise from outside. Where a ring is a point on the axis, segment j owns only
      // its vertex j, so a alone or c alone is used there.
      const std::uint32_t a = first[k] + j, b = a + 1, c = first[k + 1] + j, d = c + 1;
      if (lower_on_axis) {
        indices.insert(indices.end(), {a, d, c});
      } else if (upper_on_axis) {
        indices.insert(indices.end(), {a, b, c});
      } else {
        indices.insert(indices.end(), {a, b, d, a, d, c});
      }
    }
  }
}

// Sweeps each strip into the same submesh. Strips share no vertices, so the edge where two of them
// meet keeps a separate normal on each side and looks sharp.
Mesh RevolveStrips(std::string name, const std::vector<std::vector<ProfilePoint>>& strips, int segments) {
  Mesh mesh;
  mesh.name = std::move(name);
  mesh.submeshes.emplace_back();
  for (const auto& strip : strips) Revolve(strip, segments, mesh, mesh.submeshes.front());
  // A profile wholly on the axis leaves vertices without triangles; an empty mesh is returned
  // instead.
  if (mesh.submeshes.front().empty()) return Mesh{};
  return mesh;
}

int ClampCount(int value, int low) { return std::clamp(value, low, kMaxSegments); }

// A sphere's profile from the bottom pole to the top; a capsule's is the same with its two halves pulled apart by 2 *
// half_gap (rings even, so that the equator is a profile point and is doubled).
std::vector<ProfilePoint> RoundProfile(float radius, float half_gap, int rings) {
  std::vector<ProfilePoint> points;
  for (int k = 0; k <= rings; ++k) {
    // Runs from 0 at the bottom pole to pi at the top, so with 4 rings the points lie 45 degrees
    // apart and k = 2 is the equator.
    const float angle = std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(rings);
    // The poles are written out exactly, because the sine of a float pi is not 0 and Revolve would
    // then see a tiny ring instead of a point on the axis.
    const glm::vec2 normal =
        (k == 0 || k == rings) ? glm::vec2(0.0f, k == 0 ? -1.0f : 1.0f) : glm::vec2(std::sin(angle), -std::cos(angle));
    const glm::vec2 at = (k == 0 || k == rings) ? glm::vec2(0.0f, normal.y * radius) : normal * radius;
    if (2 * k < rings) {
      points.push_back({at - glm::vec2(0.0f, half_gap), normal});
    } else if (2 * k > rings) {
      points.push_back({at + glm::vec2(0.0f, half_gap), normal});
    } else {
      points.push_back({at - glm::vec2(0.0f, half_gap), normal});
      // The second equator point makes the capsule's straight side, with the same horizontal
      // normal at both ends. For a sphere it would only add a band of no height.
      if (half_gap > 0.0f) points.push_back({at + glm::vec2(0.0f, half_gap), normal});
    }
  }
  SetArcLengthV(points);
  return points;
}

// Appends four vertices of its own and two triangles split along the diagonal from corner 0 to
// corner 2. The corners must run counter-clockwise as seen from the side the normal points to.
void AddQuad(Mesh& mesh, std::vector<std::uint32_t>& indices, const glm::vec3 (&corners)[4], glm::vec3 normal,
             const glm::vec2 (&uvs)[4]) {
  const std::uint32_t base = static_cast<std::uint32_t>(mesh.vertex_count());
  for (int i = 0; i < 4; ++i) mesh.AddVertex(corners[i], normal, uvs[i]);
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Drops repeated points and points in line with their neighbours until none is left; the outline is closed.
std::vector<glm::vec2> CleanOutline(std::vector<glm::vec2> points) {
  // Dropping a point changes both neighbours' angles, so passes repeat until one removes nothing.
  bool changed = true;
  while (changed && points.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
      const glm::vec2 prev = points[(i + points.size() - 1) % points.size()];
      const glm::vec2 next = points[(i + 1) % points.size()];
      const glm::vec2 in = points[i] - prev, out = next - points[i];
      const float scale = glm::length(in) * glm::length(out);
      // Dividing the cross product by both lengths gives the sine of the turn, so the second test
      // does not depend on the outline's size. The first catches repeated points, whose length is
      // 0. In (0,0), (1,0), (2,0), (2,2), (0,2) the point (1,0) has a cross product of 0 and goes;
      // a spike that doubles straight back is dropped the same way.
      if (scale <= 1e-12f || std::abs(Cross(in, out)) <= 1e-6f * scale) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        // The next point has moved into this index and must be looked at too. At i = 0 the
        // unsigned value wraps round and the loop's increment brings it back to 0.
        --i;
      }
    }
  }
  if (points.size() < 3) points.clear();
  return points;
}

// Expects a counter-clockwise triangle; a point exactly on an edge counts as inside.
bool InsideOrOn(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear can be found (the outline crosses itself).
// Triangles index the outline's points.
bool Triangulate(const std::vector<glm::vec2>& points, std::vector<std::uint32_t>& triangles) {
  // Outline indices not yet cut off, still in order. Each cut removes one, so n points end as n -
  // 2 triangles. The caller must pass at least 3 points, and on false must discard what was
  // already written to triangles.
  std::vector<std::uint32_t> left(points.size());
  for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
  while (left.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
      const std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                          ic = left[(i + 1) % left.size()];
      const glm::vec2 a = points[ia], b = points[ib], c = points[ic];
      // A corner that turns right or runs straight cannot be an ear of a counter-clockwise
      // outline.
      if (Cross(b - a, c - b) <= 0.0f) continue;
      // An ear with another remaining point in it or on its edge would cover ground outside the
      // polygon or cut across it.
      const bool blocked = std::any_of(left.begin(), left.end(), [&](std::uint32_t other) {
        return other != ia && other != ib && other != ic && InsideOrOn(points[other], a, b, c);
      });
      if (blocked) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  // The last three points are checked as well, since what remains could be flat or wound the wrong
  // way.
  if (Cross(points[left[1]] - points[left[0]], points[left[2]] - points[left[1]]) <= 0.0f) return false;
  triangles.insert(triangles.end(), left.begin(), left.end());
  return true;
}

}  // namespace

Mesh Box(glm::vec3 size) {
  if (!Positive(size.x) || !Positive(size.y) || !Positive(size.z)) return {};
  struct Face {
    glm::vec3 normal, u,
        v;  // u x v == normal, so corners in uv order run counter-clockwise
  };
  // Only the direction of each face is listed; the box's size comes in through half below.
  static constexpr Face kFaces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  static constexpr glm::vec2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Mesh mesh;
  mesh.name = "box(" + Num(size.x) + "," + Num(size.y) + "," + Num(size.z) + ")";
  auto& indices = mesh.submeshes.emplace_back();
  const glm::vec3 half = size * 0.5f;
  for (const Face& face : kFaces) {
    glm::vec3 corners[4];
    for (int i = 0; i < 4; ++i) {
      // Turns the 0..1 uv corner into -1..1 across the face. For size (2, 4, 6) the +x face's
      // first corner has s = (-1, -1), giving (1, -1, 1) * (1, 2, 3) = (1, -2, 3).
      const glm::vec2 s = kCorners[i] * 2.0f - 1.0f;
      corners[i] = (face.normal + face.u * s.x + face.v * s.y) * half;
    }
    AddQuad(mesh, indices, corners, face.normal, kCorners);
  }
  return mesh;
}

Mesh Sphere(float radius, int segments, int rings) {
  if (!Positive(radius)) return {};
  // Clamped before the name is built, so Sphere(1, 1, 1) is named sphere(1,3,2), like the sphere
  // it really becomes.
  segments = ClampCount(segments, 3);
  rings = ClampCount(rings, 2);
  return RevolveStrips("sphere(" + Num(radius) + "," + std::to_string(segments) + "," + std::to_string(rings) + ")",
                       {RoundProfile(radius, 0.0f, rings)}, segments);
}

Mesh Capsule(float radius, float height, int segments, int rings) {
  if (!Positive(radius) || !std::isfinite(height)) return {};
  segments = ClampCount(segments, 3);
  // An odd count goes up by one, 7 to 8, so that RoundProfile meets the equator, where the halves
  // are pulled apart. Both clamp limits are even and cannot undo this.
  rings = ClampCount(rings + rings % 2, 2);
  // Half the length of the straight side: radius 0.5 and height 2 give 0.5. Heights below the
  // diameter give 0, and the name then records the diameter, so all of them share one name.
  const float half_gap = std::max(0.0f, height * 0.5f - radius);
  return RevolveStrips("capsule(" + Num(radius) + "," + Num(std::max(height, 2.0f * radius)) + "," +
                           std::to_string(segments) + "," + std::to_string(rings) + ")",
                       {RoundProfile(radius, half_gap, rings)}, segments);
}

Mesh Cylinder(float radius, float height, int segments, bool caps) {
  if (!Positive(radius) || !Positive(height)) return {};
  segments = ClampCount(segments, 3);
  const float half = height * 0.5f;
  // Two profile points with the same outward normal shade the side as smoothly round, with no tilt
  // up or down.
  Mesh mesh = RevolveStrips(
      "cylinder(" + Num(radius) + "," + Num(height) + "," + std::to_string(segments) + (caps ? ",caps)" : ")"),
      {{{{radius, -half}, {1, 0}, 0.0f}, {{radius, half}, {1, 0}, 1.0f}}}, segments);
  if (!caps) return mesh;
  auto& indices = mesh.submeshes.front();
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec3 normal(0.0f, side, 0.0f);
    // The caps need vertices of their own, because their normals point along y while the side's
    // point outwards.
    const std::uint32_t centre = mesh.AddVertex({0.0f, side * half, 0.0f}, normal, {0.5f, 0.5f});
    for (int j = 0; j < segments; ++j) {
      const glm::vec3 rim = AroundY(radius, side * half, j, segments);
      // Mirrored on the bottom so a texture reads the right way round from below as from above.
      mesh.AddVertex(rim, normal, {0.5f + 0.5f * side * rim.x / radius, 0.5f + 0.5f * rim.z / radius});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t here = centre + 1 + j;
      // The rim has no seam duplicate, so the last triangle wraps: with 4 segments, j = 3 joins
      // back to the first rim vertex.
      const std::uint32_t next = centre + 1 + (j + 1) % static_cast<std::uint32_t>(segments);
      // Going round from +z to +x is counter-clockwise from above but clockwise from below, so the
      // bottom swaps two indices to face down.
      if (side > 0.0f) {
        indices.insert(indices.end(), {centre, here, next});
      } else {
        indices.insert(indices.end(), {centre, next, here});
      }
    }
  }
  return mesh;
}

// size.y is the extent along z. Vertices are stored in runs along z, one run for each step in x,
// and the index arithmetic below depends on that order.
Mesh Plane(glm::vec2 size, int divisions_x, int divisions_z) {
  if (!Positive(size.x) || !Positive(size.y)) return {};
  divisions_x = ClampCount(divisions_x, 1);
  divisions_z = ClampCount(divisions_z, 1);
  Mesh mesh;
  mesh.name = "plane(" + Num(size.x) + "," + Num(size.y) + "," + std::to_string(divisions_x) + "," +
              std::to_string(divisions_z) + ")";
  for (int i = 0; i <= divisions_x; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(divisions_x);
    for (int k = 0; k <= divisions_z; ++k) {
      const float v = static_cast<float>(k) / static_cast<float>(divisions_z);
      mesh.AddVertex({size.x * (u - 0.5f), 0.0f, size.y * (v - 0.5f)}, {0, 1, 0}, {u, v});
    }
  }
  auto& indices = mesh.submeshes.emplace_back();
  const auto row = static_cast<std::uint32_t>(divisions_z + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(divisions_x); ++i) {
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(divisions_z); ++k) {
      // b is one step on in z and c one step on in x. With 3 divisions along z a run holds 4
      // vertices, so cell i = 1, k = 2 has a = 6, b = 7, c = 10, d = 11. The order a, b, c turns
      // from z to x, which faces +y.
      const std::uint32_t a = i * row + k, b = a + 1, c = a + row, d = c + 1;
      indices.insert(indices.end(), {a, b, c, c, b, d});
    }
  }
  return mesh;
}

Mesh Lathe(const std::vector<glm::vec2>& profile, int segments) {
  segments = ClampCount(segments, 3);
  std::vector<ProfilePoint> points;
  for (glm::vec2 p : profile) {
    if (!Finite(p)) return {};
    // Done before the comparison, so points that land on the same spot of the axis merge. Merging
    // matters: a span of no length has no direction to normalise.
    p.x = std::max(p.x, 0.0f);
    if (points.empty() || points.back().at != p) points.push_back({p, {}});
  }
  if (points.size() < 2) return {};
  SetArcLengthV(points);

  // Each span's normal is its direction turned a quarter to the right; a point takes the mean of the spans either side
  // unless the profile turns sharply there, where the run is split so the corner stays hard.
  std::vector<glm::vec2> span_normals;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // A profile going straight up has direction (0, 1) and normal (1, 0), away from the axis.
    const glm::vec2 along = glm::normalize(points[i + 1].at - points[i].at);
    span_normals.push_back({along.y, -along.x});
  }
  std::vector<std::vector<ProfilePoint>> strips(1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    ProfilePoint point = points[i];
    const bool first = i == 0, last = i + 1 == points.size();
    if (first || last) {
      // The ends touch a single span and take its normal unchanged.
      point.normal = span_normals[first ? 0 : i - 1];
      strips.back().push_back(point);
      continue;
    }
    const glm::vec2 before = span_normals[i - 1], after = span_normals[i];
    // 0.5 is the cosine of 60 degrees. In the profile (0,0), (1,0), (1,2) the normals are (0,-1)
    // and (1,0), their dot product is 0, and the corner at (1,0) goes into both strips with the
    // same v.
    if (glm::dot(before, after) < 0.5f) {
      point.normal = before;
      strips.back().push_back(point);
      point.normal = after;
      strips.push_back({point});
    } else {
      // Here the normals are at most 60 degrees apart, so their sum is never near zero and can be
      // normalised.
      point.normal = glm::normalize(before + after);
      strips.back().push_back(point);
    }
  }
  // The name uses the merged and clamped points, not the profile as it was passed in.
  std::vector<glm::vec2> kept;
  for (const ProfilePoint& p : points) kept.push_back(p.at);
  return RevolveStrips("lathe(" + std::to_string(segments) + Points(kept) + ")", strips, segments);
}

Mesh Extrusion(const std::vector<glm::vec2>& outline, float depth) {
  if (!Positive(depth)) return {};
  if (!std::all_of(outline.begin(), outline.end(), Finite)) return {};
  std::vector<glm::vec2> points = CleanOutline(outline);
  if (points.empty()) return {};
  float twice_area = 0.0f;
  // Twice the signed area: a unit square gives 2 when counter-clockwise and -2 when clockwise.
  for (std::size_t i = 0; i < points.size(); ++i) twice_area += Cross(points[i], points[(i + 1) % points.size()]);
  // The negated comparison refuses a NaN area along with a zero one.
  if (!(std::abs(twice_area) > 0.0f)) return {};
  // Must come before Triangulate, which takes only left turns as ears, and before the side
  // normals, which assume the inside lies to the left of each edge.
  if (twice_area < 0.0f) std::reverse(points.begin(), points.end());
  std::vector<std::uint32_t> cap;
  if (!Triangulate(points, cap)) return {};

  Mesh mesh;
  mesh.name = "extrusion(" + Num(depth) + Points(points) + ")";
  auto& indices = mesh.submeshes.emplace_back();
  glm::vec2 low = points.front(), high = points.front();
  for (glm::vec2 p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // Neither side can be 0, because the outline has area, so the uv divisions below are defined.
  const glm::vec2 extent = high - low;
  const float half = depth * 0.5f;
  for (const float side : {1.0f, -1.0f}) {
    const auto base = static_cast<std::uint32_t>(mesh.vertex_count());
    for (glm::vec2 p : points) {
      // Seen from behind, x runs the other way; mirror u so the back reads the right way round too.
      const float u = side > 0.0f ? (p.x - low.x) / extent.x : (high.x - p.x) / extent.x;
      mesh.AddVertex({p.x, p.y, side * half}, {0.0f, 0.0f, side}, {u, (p.y - low.y) / extent.y});
    }
    for (std::size_t t = 0; t < cap.size(); t += 3) {
      if (side > 0.0f) {
        indices.insert(indices.end(), {base + cap[t], base + cap[t + 1], base + cap[t + 2]});
      } else {
        // The triangles were cut counter-clockwise as seen from +z; the back cap swaps two indices
        // to face -z.
        indices.insert(indices.end(), {base + cap[t], base + cap[t + 2], base + cap[t + 1]});
      }
    }
  }
  // Measured first so that u runs from 0 to 1 once round the outline. A 1 by 2 rectangle has
  // perimeter 6, so a first side of length 1 takes u from 0 to 1/6.
  float perimeter = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) perimeter += glm::length(points[(i + 1) % points.size()] - points[i]);
  float walked = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 from = points[i], to = points[(i + 1) % points.size()];
    const float length = glm::length(to - from);
    const glm::vec2 along = (to - from) / length;
    const float u0 = walked / perimeter, u1 = (walked + length) / perimeter;
    walked += length;
    const glm::vec3 corners[4] = {
        {from.x, from.y, -half}, {to.x, to.y, -half}, {to.x, to.y, half}, {from.x, from.y, half}};
    const glm::vec2 uvs[4] = {{u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}, {u0, 1.0f}};
    // The edge's direction turned a quarter to the right points out of a counter-clockwise
    // outline: a bottom edge along +x gets (0, -1). Every side has its own four vertices, which
    // keeps the edges flat-shaded.
    AddQuad(mesh, indices, corners, {along.y, -along.x, 0.0f}, uvs);
  }
  return mesh;
}

Mesh Translated(Mesh mesh, const glm::vec3& offset) {
  // Moving a mesh changes neither normals, uvs nor winding, so positions are all there is to
  // update.
  for (glm::vec3& p : mesh.positions) p += offset;
  mesh.name += " at " + Num(offset.x) + "," + Num(offset.y) + "," + Num(offset.z);
  return mesh;
}

Mesh Quad(glm::vec2 size, glm::vec2 uv_min, glm::vec2 uv_max) {
  if (!Positive(size.x) || !Positive(size.y) || !Finite(uv_min) || !Finite(uv_max)) return {};
  Mesh mesh;
  mesh.name = "quad(" + Num(size.x) + "," + Num(size.y) + "," + Num(uv_min.x) + "," + Num(uv_min.y) + "," +
              Num(uv_max.x) + "," + Num(uv_max.y) + ")";
  auto& indices = mesh.submeshes.emplace_back();
  const glm::vec2 half = size * 0.5f;
  const glm::vec3 corners[4] = {{-half.x, -half.y, 0.0f}, {half.x, -half.y, 0.0f}, {half.x, half.y, 0.0f},
                                {-half.x, half.y, 0.0f}};
  // Listed in the same order as the corners. Swapped limits flip only the picture; the winding and
  // the facing stay.
  const glm::vec2 uvs[4] = {uv_min, {uv_max.x, uv_min.y}, uv_max, {uv_min.x, uv_max.y}};
  AddQuad(mesh, indices, corners, {0.0f, 0.0f, 1.0f}, uvs);
  return mesh;
}

Mesh Transformed(Mesh mesh, const glm::mat4& transform) {
  const glm::mat3 linear(transform);
  const float determinant = glm::determinant(linear);
  // The determinant is the change in volume: a uniform scale of 0.001 gives 1e-9 and passes, while
  // 0.00001 gives 1e-15 and is refused as singular, since the inverse below would be useless.
  bool finite = std::isfinite(determinant) && std::fabs(determinant) > 1e-12f;
  for (int c = 0; c < 4 && finite; ++c) {
    for (int r = 0; r < 4; ++r) finite = finite && std::isfinite(transform[c][r]);
  }
  if (!finite) return {};
  // Normals must stay at right angles to the stretched surface. Under scale (2, 1, 1) a normal
  // along (1, 1, 0) becomes (0.5, 1, 0) before it is normalised, where the plain matrix would tilt
  // it the wrong way.
  const glm::mat3 normals = glm::inverseTranspose(linear);
  for (glm::vec3& p : mesh.positions) p = glm::vec3(transform * glm::vec4(p, 1.0f));
  for (glm::vec3& n : mesh.normals) n = glm::normalize(normals * n);
  if (determinant < 0.0f) {
    for (auto& indices : mesh.submeshes) {
      // A mirror turns counter-clockwise into clockwise; swapping two corners of each triangle
      // turns it back.
      for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    }
  }
  std::string numbers;
  for (int c = 0; c < 4; ++c) {
    // The fourth row is left out, as it is the same for every affine matrix; the other twelve
    // numbers go in column by column.
    for (int r = 0; r < 3; ++r) {
      if (!numbers.empty()) numbers += ',';
      numbers += Num(transform[c][r]);
    }
  }
  mesh.name += " by " + numbers;
  return mesh;
}

Mesh UvInto(Mesh mesh, glm::vec2 uv_min, glm::vec2 uv_max) {
  if (!Finite(uv_min) || !Finite(uv_max)) return {};
  // Maps 0 to uv_min and 1 to uv_max: with limits 0.5 and 1, a uv of 0.5 becomes 0.75. Values
  // outside 0..1 land outside the rectangle, since nothing is clamped.
  for (glm::vec2& uv : mesh.uvs) uv = uv_min + uv * (uv_max - uv_min);
  mesh.name += " uv " + Num(uv_min.x) + "," + Num(uv_min.y) + "," + Num(uv_max.x) + "," + Num(uv_max.y);
  return mesh;
}

Mesh Merged(const std::vector<MeshPiece>& pieces) {
  Mesh mesh;
  mesh.name = "merged(";
  for (const MeshPiece& piece : pieces) {
    // Skipped pieces add neither a slot nor a part of the name.
    if (piece.slot < 0 || piece.mesh.vertex_count() == 0) continue;
    const auto slot = static_cast<std::size_t>(piece.slot);
    // Grows only as far as needed: a first piece with slot 2 creates submeshes 0, 1 and 2, and the
    // first two stay empty unless later pieces fill them.
    if (mesh.submeshes.size() <= slot) mesh.submeshes.resize(slot + 1);
    // The piece's indices count from its own vertex 0. After a box of 24 vertices, the next
    // piece's index 0 must become 24.
    const auto base = static_cast<std::uint32_t>(mesh.vertex_count());
    for (std::size_t i = 0; i < piece.mesh.vertex_count(); ++i) {
      mesh.AddVertex(piece.mesh.positions[i], piece.mesh.normals[i], piece.mesh.uvs[i]);
    }
    // All the submeshes of a piece end in its one slot, so any split into materials it had is
    // lost.
    for (const auto& indices : piece.mesh.submeshes) {
      for (std::uint32_t index : indices) mesh.submeshes[slot].push_back(base + index);
    }
    // Slot and name of each piece in order, so the same pieces in other slots or another order get
    // a different name.
    mesh.name += std::to_string(piece.slot) + ":" + piece.mesh.name + ";";
  }
  if (mesh.vertex_count() == 0) return {};
  mesh.name += ")";
  return mesh;
}

}  // namespace engine
