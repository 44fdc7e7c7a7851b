#pragma once
// An engine service that runs at fixed points of the frame (physics, animation, cameras, UI). Systems are
// created on first use by World::GetSystem<T>() and live as long as the world.
namespace engine {

class Scene;

class System {
 public:
  virtual ~System() = default;
  // Lower runs first among systems at the same point of the frame.
  virtual int order() const { return 0; }
  // What a frame profile calls it.
  virtual const char* name() const { return "system"; }
  // One fixed step of simulation, after OnPhysicsStep and the sequences waiting for it.
  virtual void OnFixedStep(float /*dt*/) {}
  // After OnFrame and the frame's sequences: animation, camera brain, UI layout.
  virtual void OnLateFrame(float /*dt*/) {}
  // Window mode only.
  virtual void OnRender() {}

  // The hooks above this system has, so that a profiling world reads its clock only around those: a reading
  // costs more than a call that does nothing, and a benchmarked match makes millions of them. Every hook is
  // called whatever this says; one left out here has its time counted with the next system timed.
  enum Hook : unsigned { kFixedStepHook = 1u, kLateFrameHook = 2u, kRenderHook = 4u, kEveryHook = 7u };
  virtual unsigned hooks() const { return kEveryHook; }
};

}  // namespace engine
