#pragma once
// Writes RGBA pixels, top row first, as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// False with the reason when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace app
