#pragma once
// Finding a part of a built tree by its name: a figure's joints, a stadium's screens, a layout's elements.
#include <string_view>

namespace engine {
class SceneObject;
}  // namespace engine

namespace match_build {

// The object named `name` at or below `root` (depth first), or null.
engine::SceneObject* FindNamed(engine::SceneObject& root, std::string_view name);

}  // namespace match_build
