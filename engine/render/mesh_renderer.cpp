#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh(other.mesh), materials(other.materials), cast_shadows(other.cast_shadows) {}

MeshRenderer::~MeshRenderer() {
  if (system_) system_->Remove(*this);
}

const Material& MeshRenderer::MaterialFor(std::size_t slot) const {
  static const Material kPlain{};
  if (materials.empty()) return kPlain;
  return materials[slot < materials.size() ? slot : materials.size() - 1];
}

void MeshRenderer::OnActivate() {
  system_ = &world().GetSystem<RenderSystem>();
  system_->Add(*this);
}

void MeshRenderer::OnDeactivate() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

}  // namespace engine
