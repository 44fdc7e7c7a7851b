#pragma once
// Triangle geometry as the renderer uploads it. Every vertex array has one entry per vertex; each submesh is one
// material slot (a shirt with its collar is one mesh with two submeshes) and lists triangles by three indices,
// counter-clockwise seen from the side the vertex normals point to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct MeshBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

struct Mesh {
  std::string name;  // what the renderer caches the uploaded buffers under:
                     // equal names, equal geometry
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // unit length
  std::vector<glm::vec2> uvs;
  std::vector<std::vector<std::uint32_t>> submeshes;

  std::size_t vertex_count() const { return positions.size(); }
  std::size_t triangle_count() const;

  // The box around every vertex; all zero for a mesh without vertices.
  MeshBounds Bounds() const;

  // True when the renderer can upload the mesh as it is. Otherwise false, with the first fault found written to *why
  // (when why is not null): arrays of unequal length, an index out of range, a submesh whose index count is not a
  // multiple of 3, a value that is not finite, a normal not of unit length (within 1e-3). A mesh without vertices or
  // triangles is valid: it draws nothing.
  bool Valid(std::string* why) const;

  // Appends one vertex and returns its index, for builders.
  std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
};

}  // namespace engine
