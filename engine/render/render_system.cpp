/*
 * Keeps the world's lists of drawables and passes itself to the back end, which can read them
 * through the accessors. The lists hold plain pointers and own nothing, so an item must be removed
 * before it is destroyed.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/render_backend.h"

namespace engine {

namespace {
// Each kind of drawable is known once, whatever the activations.
template <typename T>
void Register(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
}  // namespace

void RenderSystem::OnRender() {
  if (backend_) backend_->Draw(world_, *this);
}

void RenderSystem::Add(MeshRenderer& renderer) { Register(renderers_, renderer); }

void RenderSystem::Remove(MeshRenderer& renderer) { std::erase(renderers_, &renderer); }

void RenderSystem::Add(TrailRenderer& trail) { Register(trails_, trail); }

// Erasing a trail that is not listed changes nothing.
void RenderSystem::Remove(TrailRenderer& trail) { std::erase(trails_, &trail); }

void RenderSystem::Add(ParticleEmitter& emitter) { Register(emitters_, emitter); }

void RenderSystem::Remove(ParticleEmitter& emitter) { std::erase(emitters_, &emitter); }

// A level of 7 is stored as 3, and -1 as 0.
void RenderSystem::set_quality(int level) { quality_ = std::clamp(level, 0, 3); }

}  // namespace engine
