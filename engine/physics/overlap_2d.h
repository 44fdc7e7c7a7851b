#pragma once
// Flat trigger volumes in screen space, for pointers and markers on the menus (the spin wheel's pointer and the
// markers on its turning rim). A Collider2D takes its place from its object's world transform: x and y in
// screen units, the turn about z, the x/y scale. Pairs of 2D colliders on different objects report trigger
// enter and exit through the usual hooks, once per frame after the frame's sequences (also while the game is
// paused: menus keep running at time scale 0). A collider that moved further than half its size since the
// last frame is tested along its path, so a fast rim cannot carry a marker past the pointer unseen.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/physics/collider.h"

namespace engine {

class World;

struct Shape2D {
  enum class Kind { kCircle, kBox };
  Kind kind = Kind::kCircle;
  glm::vec2 center{0.0f};
  float radius = 0.0f;           // circles
  glm::vec2 half_size{0.0f};     // boxes
  float angle = 0.0f;            // boxes, radians counter-clockwise

  static Shape2D Circle(const glm::vec2& center, float radius);
  static Shape2D Box(const glm::vec2& center, const glm::vec2& size, float angle = 0.0f);
};

// True when the two shapes overlap (touching edges count).
bool Overlaps(const Shape2D& a, const Shape2D& b);

class Collider2D : public Collider {
 public:
  Collider2D() { set_trigger(true); }
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  Shape2D::Kind kind() const { return kind_; }
  float radius() const { return radius_; }
  const glm::vec2& size() const { return size_; }
  // Bad values (not positive) are refused with an error and the old ones kept.
  void SetCircle(float radius);
  void SetBox(const glm::vec2& size);

  // The shape as its object stands now.
  Shape2D WorldShape() const;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class Overlap2DWorld;
  Shape2D::Kind kind_ = Shape2D::Kind::kCircle;
  float radius_ = 10.0f;
  glm::vec2 size_{20.0f, 20.0f};
  class Overlap2DWorld* world_2d_ = nullptr;
};

class Overlap2DWorld : public System {
 public:
  const char* name() const override { return "overlap 2d"; }
  explicit Overlap2DWorld(World& world);
  ~Overlap2DWorld() override;

  void OnLateFrame(float dt) override;
  unsigned hooks() const override { return kLateFrameHook; }
  // Runs the overlap test now (tests and tools; the world calls it every frame).
  void Update();

  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  std::size_t collider_count() const;

 private:
  // A flat pose: where a collider's parent stood and where the collider stood within it, kept from the last
  // update so a collider turning with its parent is followed along the arc, not the chord.
  struct Frame2D {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    glm::vec2 scale{1.0f};
  };
  struct Entry {
    Collider2D* collider;
    std::uint32_t id;
    bool alive = true;
    Frame2D parent, local;
    bool has_last = false;
  };
  static void FramesOf(const Collider2D& c, Frame2D& parent, Frame2D& local);
  static Shape2D ShapeAt(const Collider2D& c, const Frame2D& parent, const Frame2D& local);
  struct Pair {
    std::uint64_t key;
    Entry* a;
    Entry* b;
    bool announced;  // its enter has gone out: only then can an exit follow
  };
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> retired_;
  std::vector<Pair> pairs_;
  std::uint32_t next_id_ = 1;
  int delivering_ = 0;
};

}  // namespace engine
