#pragma once
// The named field settings (data/field_presets.json under the assets folder), and the Field objects the match
// scene builds from them.
//
// File layout: { "presets": [ >= 1 x { "PresetName": text, "positions": [ kFielderCount x
//   { "name": text, "x": metres, "z": metres } ] } ] }
// Positions stand on the ground (y 0) in the match scene's axes: the pitch along x with the striker's stumps at
// +10.06 and the bowler's at -10.06, z across. A missing, mistyped or unknown field, a name given twice, a
// position count other than kFielderCount or a coordinate beyond kMaxReach is a DataError naming the file, the
// preset and the field. That every position lies inside the rope is checked with the ground (LoadGameData).
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/core/data_error.h"

namespace engine {
class SceneObject;
}

class Field;

struct FieldPosition {
  std::string name;  // "Slip", "DeepCover": the marker object's name
  glm::vec3 position{0.0f};
};

struct FieldPreset {
  std::string PresetName;
  std::vector<FieldPosition> positions;  // in fielder order
};

class FieldPresetTable {
 public:
  static constexpr const char* kRelativePath = "data/field_presets.json";
  static constexpr int kFielderCount = 9;
  static constexpr double kMaxReach = 100.0;  // metres from the middle; the boundary lies well inside

  // Throws DataError.
  static std::vector<FieldPreset> Load(const std::string& path);
  // The error text, or empty when out now holds the presets; out is untouched on error.
  static std::string TryLoad(const std::string& path, std::vector<FieldPreset>& out);

  // Puts a Field on `holder` with one marker child per position, named after it and standing on it.
  static Field& Build(engine::SceneObject& holder, const FieldPreset& preset);
};
