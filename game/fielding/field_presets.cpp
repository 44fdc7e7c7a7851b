/*
 * Reads field presets from JSON into plain structs and turns one of them into a Field with marker
 * objects. Loading is all or nothing: the first bad entry throws, so a caller gets a fully checked
 * list or none. JSON library exceptions are rethrown as DataError, which leaves Load's callers one
 * type to catch for bad data.
 */
#include "game/fielding/field_presets.h"

#include <set>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/core/json_fields.h"
#include "game/fielding/field.h"

namespace {

FieldPosition ReadPosition(const JsonFields& p) {
  FieldPosition out;
  out.name = p.String("name");
  const double reach = FieldPresetTable::kMaxReach;
  out.position = glm::vec3(static_cast<float>(p.Number("x", -reach, reach)), 0.0f,
                           static_cast<float>(p.Number("z", -reach, reach)));
  p.RejectUnknown();
  return out;
}

std::vector<FieldPreset> LoadChecked(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonFields top(root, path, "top level");
  const auto& list = top.Array("presets");
  if (list.empty()) top.Fail("presets", "no presets, expected at least one");
  std::vector<FieldPreset> presets;
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Named in every later message, so the preset can be found by what the player sees.
    const std::string where = "preset " + std::to_string(i);
    // A temporary reader fetches the name just for the messages; e then reads it again as part of
    // the preset proper.
    const std::string name = JsonFields(list[i], path, where).String("PresetName");
    const JsonFields e(list[i], path, where + " " + JsonFields::Shown(name));
    FieldPreset preset;
    preset.PresetName = e.String("PresetName");
    // insert reports false in second when the name is already in the set. This set spans the whole
    // file.
    if (!names.insert(preset.PresetName).second) e.Fail("PresetName", "given to an earlier preset too");
    const auto& positions = e.Array("positions");
    if (positions.size() != static_cast<std::size_t>(FieldPresetTable::kFielderCount)) {
      e.Fail("positions", std::to_string(positions.size()) + " positions, expected exactly " +
                                  std::to_string(FieldPresetTable::kFielderCount) + ", one per fielder");
    }
    // Fresh for each preset, so two presets may both have a "Slip" but one preset may not have it
    // twice.
    std::set<std::string> position_names;
    for (std::size_t k = 0; k < positions.size(); ++k) {
      FieldPosition position = ReadPosition(e.Element("positions", k));
      if (!position_names.insert(position.name).second) {
        e.Fail("positions[" + std::to_string(k) + "].name", JsonFields::Shown(position.name) + " given twice");
      }
      preset.positions.push_back(std::move(position));
    }
    // Comes after both of the preset's fields have been read through e.
    e.RejectUnknown();
    presets.push_back(std::move(preset));
  }
  top.RejectUnknown();
  return presets;
}

}  // namespace

std::vector<FieldPreset> FieldPresetTable::Load(const std::string& path) {
  try {
    return LoadChecked(path);
  } catch (const nlohmann::json::exception& e) {
    throw DataError(path + ": " + e.what());
  }
}

std::string FieldPresetTable::TryLoad(const std::string& path, std::vector<FieldPreset>& out) {
  try {
    // The assignment happens only after Load has returned, which is what keeps out unchanged on a
    // DataError. Other exception types pass through to the caller.
    out = Load(path);
    return {};
  } catch (const DataError& e) {
    return e.what();
  }
}

Field& FieldPresetTable::Build(engine::SceneObject& holder, const FieldPreset& preset) {
  Field& field = holder.AddComponent<Field>();
  field.PresetName = preset.PresetName;
  for (const FieldPosition& p : preset.positions) {
    engine::SceneObject& marker = holder.world().CreateObject(p.name, &holder);
    // A world position, not one relative to the holder the marker hangs under.
    marker.transform().set_position(p.position);
    // The order matters: FieldingManager matches fielder k with marker k.
    field.fieldingPos.push_back(&marker);
  }
  return field;
}
