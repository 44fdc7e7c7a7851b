#pragma once
// The shapes everything on screen is built from: the ground, the stands, the stumps, the bats, the players' jointed
// parts. Each generator returns one mesh with one submesh, centred on the origin, y up, sizes in metres, with unit
// normals, counter-clockwise triangles seen from outside and uvs for texturing, and a name that is the same exactly
// when the geometry is (the renderer caches by it).
//
// Bad arguments never crash and always give a mesh whose Valid() is true:
// - a size, radius, height or depth that is not finite, and a size, radius or depth not above 0, gives an empty
//   mesh (no vertices, no triangles);
// - segments are clamped to 3..1024, rings to 2..1024, plane divisions to 1..1024;
// - profile and outline points that are not finite give an empty mesh; the other cases are described at Lathe and
//   Extrusion.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh.h"

namespace engine {

// Each face has its own four vertices, flat normal and 0..1 uv square: 24 vertices, 12 triangles.
Mesh Box(glm::vec3 size);

// A uv sphere: u around (0 and 1 at +z), v from the bottom pole (0) to the top (1). Each pole has one vertex per
// segment, so every pole triangle has its own u and a proper normal.
Mesh Sphere(float radius, int segments, int rings);

// A cylinder with a hemisphere at each end; height is the whole length along y, caps included, as a capsule collider
// measures it. A height below 2 * radius gives the sphere of that radius. rings counts the latitude bands of both caps
// together, as on a sphere, rounded up to an even number so that each cap has half.
Mesh Capsule(float radius, float height, int segments, int rings);

// A side with smooth normals, u around and v up; with caps, a flat disc at each end with its own vertices and uvs laid
// flat across it. Without caps it is an open tube (visible from outside only).
Mesh Cylinder(float radius, float height, int segments, bool caps);

// A grid in the xz plane facing +y: (divisions_x + 1) * (divisions_z + 1) vertices, u along x, v along z.
Mesh Plane(glm::vec2 size, int divisions_x, int divisions_z);

// Revolves a profile of (radius, y) points about the y axis. The outside is on the right of the profile's direction
// drawn with radius to the right and y up, so a profile listed from bottom to top faces away from the axis. Normals are
// smooth along the profile's slope, except at a corner turning by more than 60 degrees, which stays sharp (a cup's
// bottom edge, a cone's rim). A point of radius 0 closes the surface there; a negative radius counts as 0. Repeated
// consecutive points count once; a profile with fewer than 2 distinct points, or lying wholly on the axis, gives an
// empty mesh. u around, v along the profile's length.
Mesh Lathe(const std::vector<glm::vec2>& profile, int segments);

// Extrudes a simple polygon outline in the xy plane along z from -depth / 2 to +depth / 2, with flat side normals and
// front (+z) and back (-z) caps triangulated by ear clipping. The outline is read as closed and counter-clockwise; a
// clockwise one is reversed. Repeated points and points in line with their neighbours are dropped; fewer than 3 points
// left, no area, or a self-crossing outline that cannot be triangulated gives an empty mesh. Caps are uv-mapped across
// the outline's bounding rectangle; sides run u along the outline and v from back to front.
Mesh Extrusion(const std::vector<glm::vec2>& outline, float depth);

// The same mesh moved by offset (its name says so), for a shape that must sit off its object's origin.
Mesh Translated(Mesh mesh, const glm::vec3& offset);

// A flat rectangle in the xy plane facing +z, its uvs running from uv_min at its -x, -y corner to uv_max at its
// +x, +y corner: a sign, a board, a patch of crowd, a shirt number. Seen from the front, +x is on the left (a view
// draws the camera's right on the right), so a picture that must read the right way round from the front gives
// the larger u as uv_min.x. A uv corner may be larger than the other to flip the picture.
Mesh Quad(glm::vec2 size, glm::vec2 uv_min = glm::vec2(0.0f), glm::vec2 uv_max = glm::vec2(1.0f));

// The mesh under an affine transform: positions by the matrix, normals by its inverse transpose (renormalised),
// and a mirroring transform (negative determinant) rewinds the triangles so the outside stays out. A matrix that
// is singular or not finite gives an empty mesh.
Mesh Transformed(Mesh mesh, const glm::mat4& transform);

// The same mesh with its uvs squeezed into the rectangle [uv_min, uv_max]: one picture holds the pictures of
// several parts (a shirt, the trousers and the shoes share one uniform) and each part's uvs point at its own.
Mesh UvInto(Mesh mesh, glm::vec2 uv_min, glm::vec2 uv_max);

// Several meshes as one, to be drawn with one renderer: each piece goes wholly into the material slot it names
// (the result has a submesh per slot up to the highest named, empty ones included). Pieces with a negative slot
// are left out; no pieces give an empty mesh.
struct MeshPiece {
  Mesh mesh;
  int slot = 0;
};
Mesh Merged(const std::vector<MeshPiece>& pieces);

}  // namespace engine
