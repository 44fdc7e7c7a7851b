#include "engine/render/gl/gl_texture_cache.h"

#include "engine/core/log.h"
#include "engine/render/pixels.h"
#include "engine/render/texture_painter.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
  for (auto& [name, texture] : textures_) {
    if (texture) glDeleteTextures(1, &texture);
  }
}

GLuint GlTextureCache::Get(const TextureDesc& desc) {
  if (const auto it = textures_.find(desc.name); it != textures_.end()) return it->second;
  Pixels pixels;
  std::string why;
  GLuint texture = 0;
  if (TexturePainters::Paint(desc, pixels, why)) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearest mip level, filtered within it: the software rasteriser's cheapest smooth minification.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  } else {
    Log::Warning("texture '" + desc.name + "' is drawn without its picture: " + why);
  }
  textures_.emplace(desc.name, texture);
  return texture;
}

}  // namespace engine
