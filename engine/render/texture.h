#pragma once
// A texture the game describes and the renderer makes. Every picture on a player is generated, so a texture is
// a small description: a unique name the renderer caches the pixels under, the generator to use and the colours
// (and one number) it is generated from. Headless, the description is all there is. A null TextureRef means
// "no texture" (a player without a face mask or a shirt number).
//
// Patterns and what their fields mean:
//   "uniform"    shirt, trousers and shoes     colors: shirt, trousers, trim (shoes and collar)
//   "kit"        pads, helmet, gloves, glasses colors: pads, helmet, trim
//   "skin"       body, hands and inner gloves  value: skin detail variant; the skin colour itself is the
//                                              material colour from the registry's body colours
//   "face"       face                          value: face variant; colors: hair
//   "face_mask"  overlay on the face           value: overlay variant (see FaceMaskVariant in the loader)
//   "number"     shirt number on the back      value: the number; colors: digits, outline
//
// Most pictures never change once painted. One that does (a board showing the score) keeps its name and
// carries what it shows in `text`; each new description of it raises `revision`, and the renderer paints the
// picture again into the same texture when the revision it sees differs from the one it painted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct TextureDesc {
  std::string name;
  std::string pattern;
  std::vector<Color> colors;
  int value = 0;
  std::string text;            // what a changing picture shows, for its painter
  std::uint32_t revision = 0;  // raised with every change of a picture that is repainted in place
};

using TextureRef = std::shared_ptr<const TextureDesc>;

inline TextureRef MakeTexture(std::string name, std::string pattern, std::vector<Color> colors, int value = 0) {
  return std::make_shared<const TextureDesc>(
      TextureDesc{std::move(name), std::move(pattern), std::move(colors), value, {}, 0});
}

}  // namespace engine
