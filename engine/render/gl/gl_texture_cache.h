#pragma once
// The generated textures on the GPU: each painted and uploaded the first time it is drawn, kept under its name
// (a name always stands for the same picture), mipmapped and repeating so a material's scale can tile it.
#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "engine/render/texture.h"

namespace engine {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture of a description; 0 when it cannot be painted, which is logged once for its name (the surface
  // then shows its colour alone).
  GLuint Get(const TextureDesc& desc);
  std::size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace engine
