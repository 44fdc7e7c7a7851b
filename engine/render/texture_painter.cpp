/*
 * Keeps one process-wide table from pattern name to painter and runs the matching painter to turn
 * a description into pixels. Each access to the table holds the same mutex, but the painter itself
 * runs unlocked.
 */
#include "engine/render/texture_painter.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, TexturePainter, std::less<>> painters;
};

Registry& Painters() {
  static Registry registry;
  return registry;
}

}  // namespace

void TexturePainters::Register(std::string pattern, TexturePainter painter) {
  Registry& r = Painters();
  std::lock_guard lock(r.mutex);
  r.painters[std::move(pattern)] = std::move(painter);
}

bool TexturePainters::Has(std::string_view pattern) {
  Registry& r = Painters();
  std::lock_guard lock(r.mutex);
  return r.painters.find(pattern) != r.painters.end();
}

bool TexturePainters::Paint(const TextureDesc& desc, Pixels& out, std::string& why) {
  TexturePainter painter;
  {
    Registry& r = Painters();
    std::lock_guard lock(r.mutex);
    const auto it = r.painters.find(desc.pattern);
    if (it == r.painters.end()) {
      why = "no painter for the pattern '" + desc.pattern + "' of texture '" + desc.name + "'";
      return false;
    }
    // Copied so the lock can end before the call: a painter may then use the registry itself
    // without locking the mutex twice, and a concurrent Clear cannot destroy the function while it
    // runs.
    painter = it->second;
  }
  out = painter(desc);
  // Four bytes per pixel, so 64 by 32 needs exactly 8192. On failure `out` has already been
  // overwritten.
  if (out.empty() ||
      out.rgba.size() != static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4) {
    why = "the painter of '" + desc.pattern + "' made no picture for texture '" + desc.name + "'";
    return false;
  }
  return true;
}

void TexturePainters::Clear() {
  Registry& r = Painters();
  std::lock_guard lock(r.mutex);
  r.painters.clear();
}

}  // namespace engine
