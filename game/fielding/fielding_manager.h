#pragma once
// The field-setting switcher: the player steps through the named presets between deliveries while bowling
// (two buttons of the bowling controls call NextFielding and PreFielding), and every fielder is sent to his
// marker of the chosen preset.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
}

class Field;
class Fielder;

class FieldingManager : public engine::Component {
 public:
  std::vector<Field*> _fieldingPresets;
  std::vector<Fielder*> _fielders;
  engine::Text* _fieldingNameText = nullptr;
  std::int32_t i = 0;  // the current preset

  // Shows the preset's name and puts fielder k on marker k of it. An index outside the list falls back to the
  // nearest preset; a preset with fewer markers than fielders leaves the rest where their last preset put them.
  void SetFielding();
  // One preset on or back, stopping at the ends (the fielders are re-placed even then).
  void NextFielding();
  void PreFielding();

 protected:
  void OnCreate() override;

 private:
  void StepPreset(int by);
};
