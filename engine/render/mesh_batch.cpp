/*
 * Gathers meshes into one world-space vertex array and one index list per distinct material key,
 * then joins those lists into runs. The order is Clear, an Add for each mesh, then Finish: until
 * Finish, indices() and runs() lack what was added since.
 */
#include "engine/render/mesh_batch.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

// Textures compare by address, so equal pictures held in two objects stay in separate draws.
MeshBatch::Key MeshBatch::KeyOf(const Material& m, bool seen, bool casts, bool receives) {
  return {m.texture.get(),    m.color.r,         m.color.g,         m.color.b, m.color.a, m.texture_offset.x,
          m.texture_offset.y, m.texture_scale.x, m.texture_scale.y, seen,      casts,     receives};
}

void MeshBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  bucket_of_.clear();
  buckets_.clear();
}

void MeshBatch::Add(const MeshRenderer& renderer, const glm::mat4& pose, bool seen, bool casts) {
  if (renderer.mesh) Add(renderer, *renderer.mesh, pose, seen, casts, renderer.receive_shadows);
}

void MeshBatch::Add(const MeshRenderer& renderer, const Mesh& mesh, const glm::mat4& pose, bool seen, bool casts,
                    bool receives) {
  // A mesh's indices count from its own first vertex: with 80 floats already held, base is 10 and
  // index 2 becomes 12.
  const auto base = static_cast<std::uint32_t>(vertices_.size() / kFloatsPerVertex);
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
  // needs an invertible pose.
  const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(pose)));
  vertices_.reserve(vertices_.size() + mesh.vertex_count() * kFloatsPerVertex);
  for (std::size_t i = 0; i < mesh.vertex_count(); ++i) {
    const glm::vec3 p = glm::vec3(pose * glm::vec4(mesh.positions[i], 1.0f));
    const glm::vec3 n = glm::normalize(normal_matrix * mesh.normals[i]);
    const glm::vec2& uv = mesh.uvs[i];
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  const bool mirrored = glm::determinant(glm::mat3(pose)) < 0.0f;
  for (std::size_t k = 0; k < mesh.submeshes.size(); ++k) {
    const Material& material = renderer.MaterialFor(k);
    // A new key takes the index its bucket is about to get, so the push must follow at once. Later
    // equal materials share the first one's pointer.
    const auto [it, fresh] = bucket_of_.try_emplace(KeyOf(material, seen, casts, receives), buckets_.size());
    if (fresh) buckets_.push_back({&material, seen, casts, receives, {}});
    std::vector<std::uint32_t>& out = buckets_[it->second].indices;
    const std::vector<std::uint32_t>& in = mesh.submeshes[k];
    for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
      out.push_back(base + in[t]);
      // Mirrored, corners 0, 1, 2 go out as 0, 2, 1.
      out.push_back(base + in[mirrored ? t + 2 : t + 1]);
      out.push_back(base + in[mirrored ? t + 1 : t + 2]);
    }
  }
}

void MeshBatch::Finish() {
  // Rebuilding from the buckets lets Finish run again after further Adds without doubling indices.
  indices_.clear();
  runs_.clear();
  for (const Bucket& b : buckets_) {
    if (b.indices.empty()) continue;
    runs_.push_back({b.material, b.seen, b.casts, b.receives, indices_.size(), b.indices.size()});
    indices_.insert(indices_.end(), b.indices.begin(), b.indices.end());
  }
}

}  // namespace engine
