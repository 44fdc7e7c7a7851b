/*
 * Keeps a current preset index and applies that preset to the name text and the fielders, once at
 * creation and again after each step.
 */
#include "game/fielding/fielding_manager.h"

#include <algorithm>

#include "engine/ui/screen_refs.h"
#include "game/fielding/field.h"
#include "game/fielding/fielder.h"

void FieldingManager::OnCreate() { SetFielding(); }

void FieldingManager::SetFielding() {
  if (_fieldingPresets.empty()) return;
  i = std::clamp<std::int32_t>(i, 0, static_cast<std::int32_t>(_fieldingPresets.size()) - 1);
  const Field* preset = _fieldingPresets[static_cast<std::size_t>(i)];
  if (!preset) return;
  engine::screen::SetText(_fieldingNameText, preset->PresetName);
  for (std::size_t k = 0; k < _fielders.size(); ++k) {
    Fielder* fielder = _fielders[k];
    if (!fielder) continue;
    if (engine::SceneObject* marker = engine::screen::At(preset->fieldingPos, static_cast<int>(k))) {
      fielder->_fieldPos = marker;
    }
    // Runs after _fieldPos is set, since it moves the fielder there and works out his reach from
    // that spot.
    fielder->ResetPos();
  }
}

void FieldingManager::NextFielding() { StepPreset(1); }
void FieldingManager::PreFielding() { StepPreset(-1); }

void FieldingManager::StepPreset(int by) {
  const auto last = std::max<std::int32_t>(0, static_cast<std::int32_t>(_fieldingPresets.size()) - 1);
  // With three presets, a step on from 2 stays at 2; with none, i becomes 0 and SetFielding
  // returns early.
  i = std::clamp<std::int32_t>(i + by, 0, last);
  SetFielding();
}
