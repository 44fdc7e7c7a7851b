/*
 * Gives a graphic's final opacity, looking the canvas groups up afresh on each call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::AlphaAt(object()); }

}  // namespace engine
