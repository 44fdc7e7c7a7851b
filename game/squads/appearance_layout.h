#pragma once
// Where each part of a player finds itself in the pictures it shares. The uniform (shirt, trousers, shoes) is one
// picture and the kit (pads, helmet, gloves, glasses) another, so a team needs two textures however many parts
// wear them; each part's uvs are squeezed into its own rectangle, and the painters fill the same rectangles.
// v runs up the picture: row 0 of a painted picture is v = 0.
namespace appearance {

struct UvRect {
  float u0, v0, u1, v1;
};

// "uniform"
inline constexpr UvRect kShirt{0.0f, 0.0f, 0.5f, 1.0f};  // v: the hem at 0, the collar at 1
inline constexpr UvRect kTrousers{0.5f, 0.0f, 0.75f, 1.0f};
inline constexpr UvRect kShoes{0.75f, 0.0f, 1.0f, 1.0f};  // v: the sole at 0
// "kit"
inline constexpr UvRect kPads{0.0f, 0.0f, 0.5f, 1.0f};
inline constexpr UvRect kHelmet{0.5f, 0.2f, 0.75f, 1.0f};  // the shell; its rim at v 0.2
inline constexpr UvRect kGrille{0.5f, 0.0f, 0.75f, 0.2f};  // the helmet's face guard, in the trim colour
inline constexpr UvRect kGloves{0.75f, 0.0f, 1.0f, 0.5f};
inline constexpr UvRect kGlasses{0.75f, 0.5f, 1.0f, 1.0f};

// The shirt number's patch spans u from kNumberU0 to kNumberU1. A model whose number would read backwards (an
// unmirrored one, CharacterStats::numberTurned) turns it with u' = 1.1 - u; because the ends add up to 1.1 it then shows exactly the same stretch of the picture, the
// right way round, and the painter centres the digits on the middle of that stretch.
inline constexpr float kNumberU0 = 0.05f;
inline constexpr float kNumberU1 = 1.05f;
inline constexpr float kNumberCentreU = 0.5f * (kNumberU0 + kNumberU1);
inline constexpr float kMirroredNumberOffset = 1.1f;

// The face picture wraps round the head: the nose at u 0.5, the back of the head at u 0 and 1, the chin low in v.
inline constexpr float kFaceFrontU = 0.5f;

}  // namespace appearance
