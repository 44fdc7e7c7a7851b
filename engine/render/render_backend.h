#pragma once
// What draws a frame: the window's renderer. Headless there is none and nothing is drawn.
namespace engine {

class RenderSystem;
class World;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the world as the render system knows it, at the end of the frame.
  virtual void Draw(World& world, RenderSystem& system) = 0;
};

}  // namespace engine
