#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/render_backend.h"

namespace engine {

void RenderSystem::OnRender() {
  if (backend_) backend_->Draw(world_, *this);
}

void RenderSystem::Add(MeshRenderer& renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end()) renderers_.push_back(&renderer);
}

void RenderSystem::Remove(MeshRenderer& renderer) { std::erase(renderers_, &renderer); }

void RenderSystem::Add(TrailRenderer& trail) {
  if (std::find(trails_.begin(), trails_.end(), &trail) == trails_.end()) trails_.push_back(&trail);
}

void RenderSystem::Remove(TrailRenderer& trail) { std::erase(trails_, &trail); }

void RenderSystem::Add(ParticleEmitter& emitter) {
  if (std::find(emitters_.begin(), emitters_.end(), &emitter) == emitters_.end()) emitters_.push_back(&emitter);
}

void RenderSystem::Remove(ParticleEmitter& emitter) { std::erase(emitters_, &emitter); }

void RenderSystem::set_quality(int level) { quality_ = std::clamp(level, 0, 3); }

}  // namespace engine
