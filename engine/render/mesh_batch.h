#pragma once
// Small meshes joined into one draw per material: their vertices placed in the world on the CPU each frame, their
// triangles gathered by material. A software rasteriser pays a fixed cost for every draw however small; a match
// has hundreds of figure parts in a dozen kits, so joining them turns most of a frame's draws into a few dozen.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class MeshBatch {
 public:
  // Floats per vertex: position, normal, texture coordinate.
  static constexpr int kFloatsPerVertex = 8;

  // One draw: a run of the joined indices, all in one material, for the views it belongs to.
  struct Run {
    const Material* material;  // the renderer's own: valid while it lives and its materials are unchanged
    bool seen;                 // drawn in the camera's view
    bool casts;                // drawn into the sun's depth
    bool receives;             // the sun's shadows fall on it
    std::size_t first_index;
    std::size_t index_count;
  };

  void Clear();
  // Adds every slot of the renderer's mesh, placed by the pose, each slot in the renderer's material for it. A
  // mirroring pose (a left-hander) has its triangles' winding turned round, so their outside stays their front.
  void Add(const MeshRenderer& renderer, const glm::mat4& pose, bool seen, bool casts);
  // The same with a mesh of the renderer's slots other than its own (its far mesh), the sun's shadows falling on it
  // as `receives` says rather than as the renderer asks.
  void Add(const MeshRenderer& renderer, const Mesh& mesh, const glm::mat4& pose, bool seen, bool casts,
           bool receives);
  // Joins what was added into runs; vertices() and indices() are ready to upload after it.
  void Finish();

  const std::vector<float>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  // Materials are equal when they draw alike: the same picture, placed alike, in the same colour.
  using Key = std::tuple<const TextureDesc*, float, float, float, float, float, float, float, float, bool, bool, bool>;
  static Key KeyOf(const Material& m, bool seen, bool casts, bool receives);

  struct Bucket {
    const Material* material;
    bool seen, casts, receives;
    std::vector<std::uint32_t> indices;
  };
  std::vector<float> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Run> runs_;
  std::map<Key, std::size_t> bucket_of_;
  std::vector<Bucket> buckets_;
};

}  // namespace engine
