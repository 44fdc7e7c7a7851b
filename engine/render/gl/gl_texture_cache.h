#pragma once
// The generated textures on the GPU: each painted and uploaded the first time it is drawn, kept under its name
// (a name always stands for the same picture, up to its revision), mipmapped and repeating so a material's scale
// can tile it. A description with another revision than the one painted is painted again into the same texture.
#include <cstdint>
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

  // The texture of a description; 0 when it cannot be painted, which is logged once for its name and revision
  // (the surface then shows its colour alone).
  GLuint Get(const TextureDesc& desc);
  // The description's picture seen from afar (Pixels::Mean), painted first if it is not yet; white when it cannot
  // be painted.
  Color MeanOf(const TextureDesc& desc);
  std::size_t size() const { return textures_.size(); }
  // How many times pictures were painted, first paints and repaints alike.
  std::size_t paints() const { return paints_; }

 private:
  struct Entry {
    GLuint texture = 0;
    std::uint32_t revision = 0;
    int width = 0, height = 0;
    Color mean = Color::White();
  };
  // Paints the description into entry's texture, making the texture on first use; false when nothing was painted.
  bool Paint(const TextureDesc& desc, Entry& entry);
  Entry& Painted(const TextureDesc& desc);

  std::unordered_map<std::string, Entry> textures_;
  std::size_t paints_ = 0;
};

}  // namespace engine
