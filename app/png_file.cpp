/*
 * Checks the buffer before stb_image_write reads it: four bytes a pixel and no padding between
 * rows, so 2 by 3 pixels need 24 bytes. A longer buffer passes.
 */
#include "app/png_file.h"

#include <stb/stb_image_write.h>

namespace app {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "'" + path + "' could not be written";
    return false;
  }
  return true;
}

}  // namespace app
