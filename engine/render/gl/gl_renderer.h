#pragma once
// Draws a world with OpenGL ES 3.0: every active mesh renderer lit by the scene's sun and ambient light and faded into
// its fog, seen through the main camera brain, then the UI over it. Meshes are uploaded once and kept while their data
// lives; draw calls go material by material. Needs a current GL context (the window's).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/dynamic_resolution.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/gl/gl_ui_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_batch.h"
#include "engine/render/render_backend.h"

namespace engine {

struct RenderSettings;

class GlRenderer : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders; false with the reason when the context cannot run them.
  bool Init(std::string& error);
  void set_viewport(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void Draw(World& world, RenderSystem& system) override;

  // The last drawn frame as RGBA rows, top row first.
  std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;

  // What the last frame cost the GPU side: draw calls and triangles.
  int draw_calls() const { return draw_calls_; }
  // The 3D view's share of the window, held to the frame time by the frames reported to it.
  DynamicResolution& resolution() { return resolution_; }
  float last_share() const { return last_share_; }
  std::size_t triangles() const { return triangles_; }
  // The UI's layer: how many of its frames had to build its batches again.
  const GlUiRenderer& ui() const { return ui_; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<GLsizei, std::size_t>> submeshes;  // index count, byte offset
    std::size_t triangles = 0;
    MeshBounds bounds;  // for leaving out what a view cannot see
  };

  const GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  void DrawScene(World& world, RenderSystem& system, int width, int height);
  // The side of the sun's depth map for a quality; 0: none.
  static int ShadowMapSize(int quality);
  // Whether a quality lays its shadows flat on the ground (with a map, the ground's share of them).
  static bool FlatShadows(int quality);
  // Whether a quality shows the surfaces' pictures; without, each shows its picture's mean colour.
  static bool ShowsPictures(int quality);
  void UseShadowMap(int size, bool soft);
  void UseSceneTarget(int width, int height);
  void DrawSky(const RenderSettings& settings, const glm::mat4& view_projection, glm::vec3 eye);
  void DrawTrails(World& world, RenderSystem& system, const glm::mat4& view_projection, glm::vec3 eye);
  void DrawParticles(RenderSystem& system, const glm::mat4& view_projection, const glm::mat4& view);
  void ForgetDeadMeshes();

  struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;  // color: a texture, depth (with the stencil): a renderbuffer
    int width = 0, height = 0;
  };
  Target target_;  // where a scaled-down 3D view is drawn before it is stretched to the window
  struct ShadowMap {
    GLuint framebuffer = 0, texture = 0;
    int size = 0;
    bool soft = false;
  };
  ShadowMap shadow_;
  GLuint depth_program_ = 0;        // the sun's depth map
  GLuint flat_shadow_program_ = 0;  // shadows laid on the ground
  GLuint stretch_program_ = 0;      // draws the scaled-down view over the window
  GLint stretch_used_ = -1;         // its share of the target that was drawn in
  // Give the GL objects back; safe on what holds none.
  static void Release(GpuMesh& mesh);
  static void Release(Target& target);
  static void Release(ShadowMap& shadow);
  struct SceneProgram {
    GLuint id = 0;
    GLint model = -1, normal_matrix = -1, color = -1, uv_transform = -1;
  };
  // Indexed by the flags below: plain or textured, in or out of the sun's shadows.
  static constexpr int kTextured = 1, kShadowed = 2, kSceneVariants = 4;
  SceneProgram scene_programs_[kSceneVariants];
  // Small opaque meshes joined by material each frame (figure parts above all), streamed into these buffers.
  MeshBatch batch_;
  GLuint batch_vao_ = 0, batch_vbo_ = 0, batch_ibo_ = 0;
  void UploadBatch();
  GLuint trail_program_ = 0;
  GLuint trail_vao_ = 0, trail_vbo_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  int width_ = 1280, height_ = 720;
  int draw_calls_ = 0;
  std::size_t triangles_ = 0;
  std::uint64_t frames_ = 0;
  GlTextureCache textures_;
  GlUiRenderer ui_;
  DynamicResolution resolution_;
  float last_share_ = 1.0f;
};

}  // namespace engine
