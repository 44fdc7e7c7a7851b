/*
 * Builds small physics scenes for the tests and lets them read back which contacts each object was
 * told of. Box and Ball go through Make and attach a ContactLog, tests advance time with Steps,
 * and Log and Body fetch the components to check. Contacts land in a Record held by shared
 * pointer, so a test that copies the pointer before destroying an object can still read it.
 * Objects from plain Make have no log until the test adds one.
 */
#pragma once
// A world stepped one fixed step (0.02 s) per frame, and a component that writes down the contacts it hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

struct Heard {
  std::string kind;  // "enter", "exit" or "hit"
  std::string other;
  std::string other_tag;
};

// What a log heard; it outlives the log, so a destroyed object's record can still be read.
struct Record {
  std::vector<Heard> heard;
  std::vector<engine::Collision> hits;
  // An empty other matches whatever was met, so Count("exit") totals the exits from all objects.
  int Count(const std::string& kind, const std::string& other = "") const {
    int n = 0;
    for (const Heard& h : heard) n += h.kind == kind && (other.empty() || h.other == other);
    return n;
  }
};

struct ContactLog : engine::Component {
  // Must stay declared before heard and hits: members are initialised in declaration order, and
  // both references bind into this Record.
  std::shared_ptr<Record> record = std::make_shared<Record>();
  std::vector<Heard>& heard = record->heard;
  std::vector<engine::Collision>& hits = record->hits;

  ContactLog() = default;
  // A copy gets an empty Record, and its heard and hits bind to that one through their member
  // initialisers. Sharing the pointer would mix a clone's contacts with its template's.
  ContactLog(const ContactLog& other) : Component(other), record(std::make_shared<Record>()) {}

  int Count(const std::string& kind, const std::string& other = "") const { return record->Count(kind, other); }
  void OnTriggerEnter(engine::Collider& other) override {
    // Name and tag are copied as strings, so the entry stays readable after the other object is
    // gone.
    heard.push_back({"enter", other.object().name(), other.object().tag()});
  }
  void OnTriggerExit(engine::Collider& other) override {
    heard.push_back({"exit", other.object().name(), other.object().tag()});
  }
  void OnCollision(const engine::Collision& c) override {
    heard.push_back({"hit", c.other->object().name(), c.other->object().tag()});
    hits.push_back(c);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  engine::World world;
  engine::PhysicsWorld& physics() { return world.GetSystem<engine::PhysicsWorld>(); }

  engine::SceneObject& Make(const std::string& name, const glm::vec3& position = glm::vec3(0.0f),
                            const std::string& tag = "Untagged", engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = world.CreateObject(name, parent);
    o.set_tag(tag);
    // Under a parent the position is an offset: {0.5, 0, 0} below an unrotated, unscaled parent at
    // x = -10 starts at world x = -9.5.
    if (parent) o.transform().set_local_position(position);
    else o.transform().set_position(position);
    return o;
  }

  // A static box trigger (or solid) with a contact log.
  engine::SceneObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger,
                           const std::string& tag = "Untagged") {
    engine::SceneObject& o = Make(name, position, tag);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.set_size(size);
    box.set_trigger(trigger);
    o.AddComponent<ContactLog>();
    return o;
  }

  // A cricket ball: 0.16 kg, 3.6 cm radius.
  engine::SceneObject& Ball(const std::string& name, const glm::vec3& position, bool gravity = true) {
    engine::SceneObject& o = Make(name, position, "Ball");
    auto& rb = o.AddComponent<engine::RigidBody>();
    rb.set_mass(0.16f);
    rb.set_use_gravity(gravity);
    o.AddComponent<engine::SphereCollider>().set_radius(0.036f);
    o.AddComponent<ContactLog>();
    return o;
  }

  // Dereferenced without a check: the object must carry the component.
  static ContactLog& Log(engine::SceneObject& o) { return *o.GetComponent<ContactLog>(); }
  static engine::RigidBody& Body(engine::SceneObject& o) { return *o.GetComponent<engine::RigidBody>(); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }
};

}  // namespace physics_test
