/*
 * Runs a texture painter on the CPU and puts the result into a mipmapped GL texture, one entry for
 * each name. Both lookups go through Painted, which calls Paint when the name is new or its
 * revision differs, so either may do a full paint and leave GL_TEXTURE_2D bound to that texture on
 * the active unit. Use and destruction need a current GL context.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include "engine/core/log.h"
#include "engine/render/pixels.h"
#include "engine/render/texture_painter.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
  for (auto& [name, entry] : textures_) {
    if (entry.texture) glDeleteTextures(1, &entry.texture);
  }
}

GLuint GlTextureCache::Get(const TextureDesc& desc) { return Painted(desc).texture; }

Color GlTextureCache::MeanOf(const TextureDesc& desc) { return Painted(desc).mean; }

GlTextureCache::Entry& GlTextureCache::Painted(const TextureDesc& desc) {
  const auto it = textures_.find(desc.name);
  if (it != textures_.end() && it->second.revision == desc.revision) return it->second;
  Entry& entry = it != textures_.end() ? it->second : textures_[desc.name];
  entry.revision = desc.revision;  // a picture that failed is not tried again until it changes
  Paint(desc, entry);
  return entry;
}

bool GlTextureCache::Paint(const TextureDesc& desc, Entry& entry) {
  Pixels pixels;
  std::string why;
  // A failure returns before any GL call and leaves the entry's texture and mean as they were: 0
  // and white for a new name.
  if (!TexturePainters::Paint(desc, pixels, why)) {
    Log::Warning("texture '" + desc.name + "' is drawn without its picture: " + why);
    return false;
  }
  ++paints_;
  const bool fresh = entry.texture == 0;
  if (fresh) glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The same size overwrites the existing storage; a new or resized picture has its storage
  // allocated again under the same texture name.
  if (!fresh && pixels.width == entry.width && pixels.height == entry.height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
  }
  entry.width = pixels.width;
  entry.height = pixels.height;
  entry.mean = pixels.Mean();
  // Uploading writes level 0 alone, so the smaller levels are rebuilt after each paint.
  glGenerateMipmap(GL_TEXTURE_2D);
  if (fresh) {
    // The nearest mip level, filtered within it: the software rasteriser's cheapest smooth minification.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  return true;
}

}  // namespace engine
