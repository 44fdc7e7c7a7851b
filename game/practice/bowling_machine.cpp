/*
 * The space key starts one launch at a time: the aim's target is raised or lowered, then a copy of
 * the ball is given its settings and pushed along the launch point's forward direction. `throwing`
 * blocks further launches until 0.2 s after the push.
 */
#include "game/practice/bowling_machine.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "game/delivery/ball.h"
#include "game/delivery/bowling_aim.h"

float BowlingMachine::AimHeight(float f) {
  if (f >= 800.0f) return 5.0f;
  // The default power gives f = 1000 * 0.6 = 600 and a height of 800 / 22, about 36.4; at 520 and
  // below the cap of 40 holds.
  return std::clamp((1400.0f - f) / 22.0f, 10.0f, 40.0f);
}

void BowlingMachine::OnFrame() {
  if (engine::Input::GetKeyDown(engine::Key::Space) && !throwing) StartSequence(ThrowBall());
}

engine::Sequence BowlingMachine::ThrowBall() {
  throwing = true;
  const float f = maxF * _Power;
  const float h = AimHeight(f);
  if (f < 800.0f) engine::Log::Debug("Height:" + std::to_string(f) + " : " + std::to_string(h));
  BowlingAim* aim = _ref ? _ref->GetComponent<BowlingAim>() : nullptr;
  if (aim && aim->target) {
    glm::vec3 p = aim->target->local_position();
    p.y = h;
    aim->target->set_local_position(p);
  }
  // The launch point's rotation is read only after this wait, so a turn made during this frame
  // counts.
  co_await engine::EndOfFrame();
  if (_Ball && _ref) {
    engine::SceneObject& copy = _Ball->Clone();
    copy.transform().SetPositionAndRotation(_ref->transform().position(), _ref->transform().rotation());
    copy.SetActive(true);
    if (Ball* ball = copy.GetComponent<Ball>()) {
      ball->_intensity = _intensity;
      ball->LeftSwing = LeftSwing;
      ball->RightSwing = RightSwing;
      ball->_balltype = _balltype;
    }
    if (auto* body = copy.GetComponent<engine::RigidBody>()) body->AddImpulse(_ref->transform().forward() * f);
  }
  co_await engine::Wait(0.2f);
  throwing = false;
}
