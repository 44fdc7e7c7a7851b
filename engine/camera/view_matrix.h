#pragma once
// The view a camera's pose gives: looking along its forward axis (+z) with its up axis up. The renderer draws
// through it, and whatever must move things the way a finger moves on the screen works out the screen from
// the same matrix, so the two never disagree. In view space x is right on the screen, y up, and the camera
// looks along -z. The screen's right is the camera's own right (`Transform::right`, up x forward), so a view is a
// mirror image of what a right-handed look-at would draw: a triangle wound anticlockwise in the world is seen
// wound clockwise (`MirrorsWinding`).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

glm::mat4 ViewMatrix(const glm::vec3& eye, const glm::quat& rotation);
glm::mat4 ViewMatrixOf(const Transform& camera);
// Whether `view` turns the winding of what it sees round (true of every view `ViewMatrix` gives).
bool MirrorsWinding(const glm::mat4& view);

}  // namespace engine
