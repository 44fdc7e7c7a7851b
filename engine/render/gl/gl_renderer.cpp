#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/view_matrix.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/flat_shadow.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/view_frustum.h"

namespace engine {

namespace {

// The sun's light is worked out per vertex, the shadow and the fog per pixel (the ground is a few large
// triangles, so fog by vertex would haze the near grass): a software rasteriser spends its time in the fragment
// shader, and the scene's surfaces are flat or small enough not to show the difference.
constexpr const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform mat4 u_shadow_matrix;
uniform vec3 u_to_light;
uniform vec3 u_eye;
uniform vec4 u_uv_transform;  // scale, offset
out float v_diffuse;
out vec3 v_from_eye;
out vec3 v_shadow;
out vec2 v_uv;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_diffuse = max(dot(normalize(u_normal_matrix * a_normal), u_to_light), 0.0);
  v_from_eye = world.xyz - u_eye;
  v_shadow = (u_shadow_matrix * world).xyz;
  v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
  gl_Position = u_view_projection * world;
}
)";

// Built four times: with TEXTURED for surfaces that show a picture, with SHADOWED for those the sun's shadows fall on
// (a software rasteriser would otherwise sample for every pixel, a branch on a uniform being no saving to it).
constexpr const char* kSceneFragment = R"(precision mediump float;
in float v_diffuse;
in highp vec3 v_from_eye;
in highp vec3 v_shadow;
in vec2 v_uv;
uniform vec4 u_color;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;  // start, 1 / (end - start)
uniform mediump sampler2DShadow u_shadow_map;
uniform sampler2D u_texture;
out vec4 o_color;
// 1 where the sun reaches, 0 in the shade. Outside the map the clamped edge is clear of casters, so it is lit;
// at the finest quality the map's linear filter softens the edge.
float Sunlit() {
#ifdef SHADOWED
  if (v_diffuse <= 0.0) return 1.0;
  return texture(u_shadow_map, v_shadow);
#else
  return 1.0;
#endif
}
void main() {
#ifdef TEXTURED
  vec4 base = u_color * texture(u_texture, v_uv);
#else
  vec4 base = u_color;
#endif
  vec3 c = base.rgb * (u_ambient + u_light_color * (v_diffuse * Sunlit()));
  float fog = clamp((length(v_from_eye) - u_fog_range.x) * u_fog_range.y, 0.0, 1.0);
  o_color = vec4(mix(c, u_fog_color, fog), base.a);
}
)";

// The casters placed by u_placing: the sun's view for its depth map, or the camera's after they are laid flat on the
// ground.
constexpr const char* kCasterVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_placing;
void main() { gl_Position = u_placing * u_model * vec4(a_position, 1.0); }
)";

// The sun's depth map: depth only.
constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// A flat shadow multiplies the ground's colour by the share of its light the sun gave it.
constexpr const char* kFlatShadowFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_shade;
out vec4 o_color;
void main() { o_color = u_shade; }
)";

// Meshes up to this many vertices are joined with others of their material rather than drawn alone: a figure's
// parts are well under it. A large flat piece (the ground, a stand's shell) may be under it too; joining it costs
// only its few vertices.
constexpr std::size_t kJoinedVertexLimit = 600;

// Where a metre is drawn shorter than this many rows (a figure under about 70), a renderer's far mesh is drawn in
// place of its own: a fielder across the ground keeps his outline with a fraction of the triangles to set up.
constexpr float kFarRowsPerMetre = 40.0f;

// The sun's square over the ground: shadows are cast within this many metres of the middle of the field.
constexpr float kShadowReach = 80.0f;

// A surface whose top lies within this of the level ground (the outfield, the strip, the creases) takes the flat
// shadows even where the sun's depth map is drawn: it fills most of the view, and a look-up in the map for each of
// its pixels cost the finest quality a third of its frame.
constexpr float kOnTheGround = 0.1f;

// The scaled-down view over the whole window: one triangle whose middle covers it, no vertex buffer needed.
constexpr const char* kStretchVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  v_uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kStretchFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_scene;
uniform vec2 u_used;  // the part of the target the view was drawn in
out vec4 o_color;
void main() { o_color = texture(u_scene, v_uv * u_used); }
)";

// Ribbons: unlit, coloured per vertex.
constexpr const char* kTrailVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

constexpr const char* kTrailFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// Position, normal and texture coordinate, interleaved, from the bound vertex buffer into the bound vertex array.
void SetMeshAttributes() {
  const GLsizei stride = MeshBatch::kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
}

// Where an object is drawn: a body the physics moves between its last two steps, as far as this frame is past
// the last one; anything else where it is.
glm::mat4 DrawnPose(const Transform& t, float fraction) {
  if (!t.has_step_before()) return t.LocalToWorld();
  const glm::vec3 position = glm::mix(t.step_before_position(), t.position(), fraction);
  const glm::quat rotation = glm::slerp(t.step_before_rotation(), t.rotation(), fraction);
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1.0f), t.lossy_scale());
}

// The view of the first active brain: its object's pose and field of view.
bool MainView(World& world, glm::vec3& eye, glm::mat4& view, float& field_of_view) {
  for (CameraBrain* brain : world.GetSystem<CameraSystem>().brains()) {
    if (!brain || !brain->object().active_in_hierarchy()) continue;
    const Transform& t = brain->transform();
    eye = t.position();
    view = ViewMatrixOf(t);
    field_of_view = brain->field_of_view();
    return true;
  }
  return false;
}

// The top of a mesh's box placed by the pose, in the world.
float TopOf(const MeshBounds& local, const glm::mat4& pose) {
  const float centre = (pose * glm::vec4((local.min + local.max) * 0.5f, 1.0f)).y;
  const glm::vec3 half = (local.max - local.min) * 0.5f;
  return centre + std::fabs(pose[0][1]) * half.x + std::fabs(pose[1][1]) * half.y + std::fabs(pose[2][1]) * half.z;
}

}  // namespace

GlRenderer::GlRenderer() = default;

void GlRenderer::Release(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m = GpuMesh{};
}

void GlRenderer::Release(Target& t) {
  if (!t.framebuffer) return;
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
  t = Target{};
}

void GlRenderer::Release(ShadowMap& s) {
  if (!s.framebuffer) return;
  glDeleteFramebuffers(1, &s.framebuffer);
  glDeleteTextures(1, &s.texture);
  s = ShadowMap{};
}

GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) Release(m);
  for (const SceneProgram& p : scene_programs_) {
    if (p.id) glDeleteProgram(p.id);
  }
  Release(target_);
  if (trail_program_) glDeleteProgram(trail_program_);
  if (depth_program_) glDeleteProgram(depth_program_);
  if (flat_shadow_program_) glDeleteProgram(flat_shadow_program_);
  if (stretch_program_) glDeleteProgram(stretch_program_);
  Release(shadow_);
  if (trail_vao_) glDeleteVertexArrays(1, &trail_vao_);
  if (trail_vbo_) glDeleteBuffers(1, &trail_vbo_);
  if (batch_vao_) glDeleteVertexArrays(1, &batch_vao_);
  if (batch_vbo_) glDeleteBuffers(1, &batch_vbo_);
  if (batch_ibo_) glDeleteBuffers(1, &batch_ibo_);
}

bool GlRenderer::Init(std::string& error) {
  for (int variant = 0; variant < kSceneVariants; ++variant) {
    SceneProgram& p = scene_programs_[variant];
    const std::string fragment = std::string("#version 300 es\n") + (variant & kTextured ? "#define TEXTURED\n" : "") +
                                 (variant & kShadowed ? "#define SHADOWED\n" : "") + kSceneFragment;
    p.id = LinkProgram(kSceneVertex, fragment.c_str(), error);
    if (!p.id) return false;
    p.model = UniformAt(p.id, "u_model");
    p.normal_matrix = UniformAt(p.id, "u_normal_matrix");
    p.color = UniformAt(p.id, "u_color");
    p.uv_transform = UniformAt(p.id, "u_uv_transform");
  }
  trail_program_ = LinkProgram(kTrailVertex, kTrailFragment, error);
  if (!trail_program_) return false;
  depth_program_ = LinkProgram(kCasterVertex, kDepthFragment, error);
  if (!depth_program_) return false;
  flat_shadow_program_ = LinkProgram(kCasterVertex, kFlatShadowFragment, error);
  if (!flat_shadow_program_) return false;
  stretch_program_ = LinkProgram(kStretchVertex, kStretchFragment, error);
  if (!stretch_program_) return false;
  glUseProgram(stretch_program_);
  glUniform1i(UniformAt(stretch_program_, "u_scene"), 0);
  stretch_used_ = UniformAt(stretch_program_, "u_used");
  glGenVertexArrays(1, &trail_vao_);
  glGenBuffers(1, &trail_vbo_);
  glBindVertexArray(trail_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, trail_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glGenVertexArrays(1, &batch_vao_);
  glGenBuffers(1, &batch_vbo_);
  glGenBuffers(1, &batch_ibo_);
  glBindVertexArray(batch_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, batch_vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch_ibo_);
  SetMeshAttributes();
  glBindVertexArray(0);
  return ui_.Init(error);
}

const GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  if (auto it = meshes_.find(mesh.get()); it != meshes_.end()) {
    if (it->second.source.lock() == mesh) return &it->second;
    Release(it->second);
    meshes_.erase(it);
  }
  GpuMesh gpu;
  gpu.source = mesh;
  std::string why;
  if (mesh->Valid(&why) && mesh->vertex_count() > 0) {
    std::vector<float> vertices;
    vertices.reserve(mesh->vertex_count() * 8);
    for (std::size_t i = 0; i < mesh->vertex_count(); ++i) {
      const glm::vec3& p = mesh->positions[i];
      const glm::vec3& n = mesh->normals[i];
      const glm::vec2& uv = mesh->uvs[i];
      vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    std::vector<std::uint32_t> indices;
    for (const auto& sub : mesh->submeshes) {
      gpu.submeshes.emplace_back(static_cast<GLsizei>(sub.size()), indices.size() * sizeof(std::uint32_t));
      indices.insert(indices.end(), sub.begin(), sub.end());
    }
    gpu.triangles = indices.size() / 3;
    gpu.bounds = mesh->Bounds();
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    SetMeshAttributes();
    glBindVertexArray(0);
  }
  return &(meshes_[mesh.get()] = std::move(gpu));
}

void GlRenderer::ForgetDeadMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::Draw(World& world, RenderSystem& system) {
  draw_calls_ = 0;
  triangles_ = 0;
  if (++frames_ % 600 == 0) ForgetDeadMeshes();
  // The 3D view is drawn at a share of the window's pixels within the quality's range and stretched to it; the
  // UI is always drawn at the window's own resolution, so its text stays sharp.
  const float share = std::min(resolution_.share(system.quality()), std::max(system.settings.view_share_limit, 0.1f));
  last_share_ = share;
  const auto pixels = [](int side, float part) { return std::max(1, static_cast<int>(static_cast<float>(side) * part)); };
  const int scene_w = pixels(width_, share);
  const int scene_h = pixels(height_, share);
  const bool scaled = scene_w != width_ || scene_h != height_;
  if (scaled) {
    // Made once for the largest view the quality draws below the window's size, and drawn into in part: a
    // share that moves must not cost a new target each time.
    const float largest = resolution_.PixelRangeFor(system.quality()).highest;
    UseSceneTarget(std::max(scene_w, pixels(width_, largest)), std::max(scene_h, pixels(height_, largest)));
  }
  glViewport(0, 0, scene_w, scene_h);
  const Color& sky = system.settings.sky_horizon;
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  // Only the part drawn in: the rest of a larger target is never shown.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, scene_w, scene_h);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  DrawScene(world, system, scene_w, scene_h);
  if (scaled) {
    // Stretched by a plain textured triangle over the window: a software rasteriser draws it faster than a
    // framebuffer blit.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(stretch_program_);
    glUniform2f(stretch_used_, static_cast<float>(scene_w) / static_cast<float>(target_.width),
                static_cast<float>(scene_h) / static_cast<float>(target_.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.color);
    glBindVertexArray(trail_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++draw_calls_;
  }
  glViewport(0, 0, width_, height_);
  draw_calls_ += ui_.Draw(world, width_, height_);
}

int GlRenderer::ShadowMapSize(int quality) { return quality >= 3 ? 2048 : 0; }

bool GlRenderer::FlatShadows(int quality) { return quality >= 2; }

bool GlRenderer::ShowsPictures(int quality) { return quality > 0; }

void GlRenderer::UseShadowMap(int size, bool soft) {
  if (shadow_.framebuffer == 0 || shadow_.size != size || shadow_.soft != soft) {
    Release(shadow_);
    glGenTextures(1, &shadow_.texture);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Hard shadows take one tap, soft ones the linear filter's four.
    const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_.texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadow_.size = size;
    shadow_.soft = soft;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_.framebuffer);
}

void GlRenderer::UseSceneTarget(int width, int height) {
  if (target_.framebuffer == 0 || target_.width != width || target_.height != height) {
    Release(target_);
    glGenFramebuffers(1, &target_.framebuffer);
    glGenTextures(1, &target_.color);
    glGenRenderbuffers(1, &target_.depth);
    glBindTexture(GL_TEXTURE_2D, target_.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Stretched pixel by pixel: a filtered stretch of the whole window costs a software rasteriser more than a
    // third of a frame's budget, and the UI, drawn over it at full resolution, stays sharp either way.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    target_.width = width;
    target_.height = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
}

void GlRenderer::DrawScene(World& world, RenderSystem& system, int width, int height) {
  glm::vec3 eye;
  glm::mat4 view;
  float fov = 60.0f;
  if (!MainView(world, eye, view, fov)) return;
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const glm::mat4 projection = glm::perspective(glm::radians(fov), aspect, 0.1f, 1500.0f);
  const glm::mat4 view_projection = projection * view;
  const RenderSettings& s = system.settings;

  // The sun looks straight along its light at the middle of the field.
  const int shadow_size = ShadowMapSize(system.quality());
  const std::optional<FlatShadow> flat = FlatShadows(system.quality()) ? FlatShadowFor(s) : std::nullopt;
  const bool shadows = shadow_size > 0 || flat;
  // With both, the map shades what stands up (the figures, the stumps, the stages) and the ground takes the flat
  // shadows, which cost only their own pixels.
  const auto receives_map = [&](const MeshRenderer& r, const MeshBounds& bounds, const glm::mat4& model) {
    return r.receive_shadows && shadow_size > 0 && !(flat && TopOf(bounds, model) < s.ground_height + kOnTheGround);
  };
  glm::mat4 light_view_projection(1.0f);
  if (shadows) {
    const glm::vec3 to_sun = -glm::normalize(s.light_direction);
    const glm::vec3 up = std::fabs(to_sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 light_view = glm::lookAt(to_sun * 200.0f, glm::vec3(0.0f), up);
    const glm::mat4 light_projection =
        glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 400.0f);
    light_view_projection = light_projection * light_view;
  }

  batch_.Clear();
  struct Item {
    const MeshRenderer* renderer;
    const GpuMesh* gpu;
    glm::mat4 model;
    float depth;
    bool receives;  // the sun's depth map is looked up for its pixels
  };
  // What neither the camera nor the sun can see costs a software rasteriser its setup all the same: it is left out.
  // A caster out of the picture still throws its shadow into it.
  const ViewFrustum camera_volume(view_projection), sun_volume(light_view_projection);
  std::vector<Item> opaque, transparent, casters;
  // How many of the drawn rows a metre fills at one metre from the eye.
  const float rows_per_metre = static_cast<float>(height) / (2.0f * std::tan(glm::radians(fov) * 0.5f));
  for (const MeshRenderer* r : system.renderers()) {
    if (!r || !r->enabled() || !r->object().active_in_hierarchy() || !r->mesh) continue;
    glm::mat4 model = DrawnPose(r->transform(), world.step_fraction());
    if (r->face_camera) model = FacingCamera(model, eye);
    const float distance = glm::length(glm::vec3(model[3]) - eye);
    const std::shared_ptr<const Mesh>& mesh =
        r->far_mesh && rows_per_metre < kFarRowsPerMetre * distance ? r->far_mesh : r->mesh;
    const GpuMesh* gpu = Upload(mesh);
    if (!gpu || gpu->submeshes.empty()) continue;
    bool see_through = false;
    for (std::size_t k = 0; k < gpu->submeshes.size(); ++k) see_through = see_through || r->MaterialFor(k).transparent;
    const Item item{r, gpu, model, distance, receives_map(*r, gpu->bounds, model)};
    const bool seen = camera_volume.Sees(gpu->bounds, model);
    if (see_through) {
      if (seen) transparent.push_back(item);
      continue;
    }
    const bool casts = shadows && r->cast_shadows && sun_volume.Sees(gpu->bounds, model);
    if (mesh->vertex_count() <= kJoinedVertexLimit) {
      if (seen || casts) batch_.Add(*r, *mesh, model, seen, casts, item.receives);
      continue;
    }
    if (casts) casters.push_back(item);
    if (seen) opaque.push_back(item);
  }
  UploadBatch();
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  // Opaque surfaces go material by material, and mesh by mesh within one, so the state changes between draws
  // are few however many objects there are.
  const auto key = [](const Item& item) {
    const Material& m = item.renderer->MaterialFor(0);
    return std::make_tuple(m.texture.get(), m.color.r, m.color.g, m.color.b, m.color.a, item.gpu);
  };
  std::sort(opaque.begin(), opaque.end(), [&](const Item& a, const Item& b) { return key(a) < key(b); });

  // The view turns every triangle's winding round (engine/camera/view_matrix.h), so a surface's outside is the
  // side seen wound clockwise, and a mirrored object's (a left-hander's) the side seen anticlockwise.
  const bool view_mirrors = MirrorsWinding(view);
  const auto front_of = [](const glm::mat4& model, bool placing_mirrors) {
    return (glm::determinant(glm::mat3(model)) < 0.0f) != placing_mirrors ? GL_CW : GL_CCW;
  };
  // Every caster through a caster program, placed by `placing` (which mirrors or not as `placing_mirrors`). With
  // face culling on, a mesh's outside stays its front.
  const auto draw_casters = [&](GLuint program, const glm::mat4& placing, bool placing_mirrors) {
    glUseProgram(program);
    glUniformMatrix4fv(UniformAt(program, "u_placing"), 1, GL_FALSE, glm::value_ptr(placing));
    const GLint model_at = UniformAt(program, "u_model");
    for (const Item& item : casters) {
      glFrontFace(front_of(item.model, placing_mirrors));
      glUniformMatrix4fv(model_at, 1, GL_FALSE, glm::value_ptr(item.model));
      glBindVertexArray(item.gpu->vao);
      for (const auto& [count, offset] : item.gpu->submeshes) {
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
        ++draw_calls_;
      }
    }
    glFrontFace(front_of(glm::mat4(1.0f), placing_mirrors));
    glUniformMatrix4fv(model_at, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    glBindVertexArray(batch_vao_);
    for (const MeshBatch::Run& run : batch_.runs()) {
      if (!run.casts) continue;
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.index_count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(run.first_index * sizeof(std::uint32_t)));
      ++draw_calls_;
    }
    glBindVertexArray(0);
  };

  // The sun's depth first.
  glm::mat4 shadow_matrix(1.0f);
  if (shadow_size > 0) {
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    UseShadowMap(shadow_size, system.quality() >= 3);
    glViewport(0, 0, shadow_size, shadow_size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    draw_casters(depth_program_, light_view_projection, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Handed on now, a software rasteriser draws the map while the view's draws are still being sent.
    glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    // From clip space to the map's 0 .. 1.
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadow_matrix = bias * light_view_projection;
  }

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  const glm::vec3 to_light = -glm::normalize(s.light_direction);
  for (const SceneProgram& p : scene_programs_) {
    glUseProgram(p.id);
    glUniformMatrix4fv(UniformAt(p.id, "u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniform3f(UniformAt(p.id, "u_to_light"), to_light.x, to_light.y, to_light.z);
    glUniform3f(UniformAt(p.id, "u_light_color"), s.light_color.r, s.light_color.g, s.light_color.b);
    glUniform3f(UniformAt(p.id, "u_ambient"), s.ambient.r, s.ambient.g, s.ambient.b);
    glUniform3f(UniformAt(p.id, "u_eye"), eye.x, eye.y, eye.z);
    glUniform3f(UniformAt(p.id, "u_fog_color"), s.fog.r, s.fog.g, s.fog.b);
    glUniform2f(UniformAt(p.id, "u_fog_range"), s.fog_start, 1.0f / std::max(s.fog_end - s.fog_start, 0.001f));
    glUniform1i(UniformAt(p.id, "u_texture"), 0);
    glUniformMatrix4fv(UniformAt(p.id, "u_shadow_matrix"), 1, GL_FALSE, glm::value_ptr(shadow_matrix));
    glUniform1i(UniformAt(p.id, "u_shadow_map"), 1);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_size > 0 ? shadow_.texture : 0);
  glActiveTexture(GL_TEXTURE0);

  const SceneProgram* program = nullptr;
  const GpuMesh* bound = nullptr;
  const Material* material = nullptr;
  // The program and the material's uniforms change only when a material differs from the last one drawn.
  const bool pictures = ShowsPictures(system.quality());
  const auto use = [&](const Material& wanted, bool receives_shadows) {
    const GLuint texture = wanted.texture && pictures ? textures_.Get(*wanted.texture) : 0;
    const SceneProgram* wanted_program =
        &scene_programs_[(texture ? kTextured : 0) | (receives_shadows ? kShadowed : 0)];
    if (material && wanted_program == program && wanted.color == material->color &&
        wanted.texture == material->texture && wanted.texture_offset == material->texture_offset &&
        wanted.texture_scale == material->texture_scale) {
      return;
    }
    if (wanted_program != program) {
      program = wanted_program;
      glUseProgram(program->id);
    }
    if (wanted.texture && !pictures) {
      const Color mean = textures_.MeanOf(*wanted.texture);
      SetColorUniform(program->color, {wanted.color.r * mean.r, wanted.color.g * mean.g, wanted.color.b * mean.b,
                                       wanted.color.a * mean.a});
    } else {
      SetColorUniform(program->color, wanted.color);
    }
    if (texture) {
      glBindTexture(GL_TEXTURE_2D, texture);
      glUniform4f(program->uv_transform, wanted.texture_scale.x, wanted.texture_scale.y, wanted.texture_offset.x,
                  wanted.texture_offset.y);
    }
    material = &wanted;
  };
  const GLenum upright = front_of(glm::mat4(1.0f), view_mirrors);
  GLenum front = upright;
  glFrontFace(front);
  const auto draw = [&](const Item& item) {
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const GLenum facing = front_of(item.model, view_mirrors);
    if (facing != front) {
      glFrontFace(facing);
      front = facing;
    }
    const SceneProgram* placed = nullptr;  // the program that has this item's matrices
    if (bound != item.gpu) {
      glBindVertexArray(item.gpu->vao);
      bound = item.gpu;
    }
    for (std::size_t k = 0; k < item.gpu->submeshes.size(); ++k) {
      use(item.renderer->MaterialFor(k), item.receives);
      if (placed != program) {
        glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(program->normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
        placed = program;
      }
      const auto& [count, offset] = item.gpu->submeshes[k];
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
      ++draw_calls_;
    }
    triangles_ += item.gpu->triangles;
  };
  for (const Item& item : opaque) draw(item);
  // The joined meshes are in the world already: no model matrix of their own.
  glBindVertexArray(batch_vao_);
  bound = nullptr;
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity_normals(1.0f);
  if (front != upright) {
    glFrontFace(upright);
    front = upright;
  }
  for (const MeshBatch::Run& run : batch_.runs()) {
    if (!run.seen) continue;
    use(*run.material, run.receives);
    glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(program->normal_matrix, 1, GL_FALSE, glm::value_ptr(identity_normals));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(run.first_index * sizeof(std::uint32_t)));
    ++draw_calls_;
    triangles_ += run.index_count / 3;
  }
  if (flat) {
    // Over the ground already drawn, behind whatever stands in front of it. The stencil darkens each pixel once,
    // however many of a figure's parts lie over one another there; only the faces turned to the sun are drawn, and
    // laid flat they cover the caster's whole outline.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glUseProgram(flat_shadow_program_);
    glUniform4f(UniformAt(flat_shadow_program_, "u_shade"), flat->shade.r, flat->shade.g, flat->shade.b, 1.0f);
    draw_casters(flat_shadow_program_, view_projection * flat->flatten, view_mirrors);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  DrawSky(s, view_projection, eye);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawTrails(world, system, view_projection, eye);
  if (system.quality() > 0) DrawParticles(system, view_projection, view);
  program = nullptr;
  bound = nullptr;
  material = nullptr;
  for (const Item& item : transparent) draw(item);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

void GlRenderer::UploadBatch() {
  batch_.Finish();
  // Last frame's copy has been drawn and shown by now, so replacing it waits on nothing.
  glBindVertexArray(batch_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, batch_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertices().size() * sizeof(float)),
               batch_.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.indices().size() * sizeof(std::uint32_t)),
               batch_.indices().data(), GL_STREAM_DRAW);
  glBindVertexArray(0);
}

void GlRenderer::DrawSky(const RenderSettings& s, const glm::mat4& view_projection, glm::vec3 eye) {
  // A dome about the eye shaded by height from the horizon's colour to the zenith's: its colours are per vertex, so
  // the sky costs the rasteriser next to nothing per pixel.
  constexpr int kSegments = 24, kRings = 8;
  constexpr float kRadius = 1000.0f, kBelow = -0.2f;  // radians under the horizon the dome reaches
  std::vector<float> triangles;
  triangles.reserve(kSegments * kRings * 6 * 7);
  const auto vertex = [&](int segment, int ring) {
    const float elevation = kBelow + (1.5707963f - kBelow) * static_cast<float>(ring) / kRings;
    const float heading = 6.2831853f * static_cast<float>(segment) / kSegments;
    const glm::vec3 p = eye + kRadius * glm::vec3(std::cos(elevation) * std::cos(heading), std::sin(elevation),
                                                  std::cos(elevation) * std::sin(heading));
    const float up = std::sqrt(std::max(0.0f, std::sin(elevation)));
    const Color c = Color::Lerp(s.sky_horizon, s.sky, up);
    triangles.insert(triangles.end(), {p.x, p.y, p.z, c.r, c.g, c.b, 1.0f});
  };
  for (int ring = 0; ring < kRings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      for (const auto& [ds, dr] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
        vertex(segment + ds, ring + dr);
      }
    }
  }
  // Drawn after the opaque surfaces at the far plane's depth, so only the pixels nothing covers are shaded.
  glDisable(GL_CULL_FACE);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDepthRangef(1.0f, 1.0f);
  glUseProgram(trail_program_);
  glUniformMatrix4fv(UniformAt(trail_program_, "u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection));
  glBindVertexArray(trail_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, trail_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(float)), triangles.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size() / 7));
  ++draw_calls_;
  glBindVertexArray(0);
  glDepthRangef(0.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawTrails(World& world, RenderSystem& system, const glm::mat4& view_projection, glm::vec3 eye) {
  const double now = world.time().time;
  glDisable(GL_CULL_FACE);
  glUseProgram(trail_program_);
  glUniformMatrix4fv(UniformAt(trail_program_, "u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection));
  glBindVertexArray(trail_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, trail_vbo_);
  for (const TrailRenderer* trail : system.trails()) {
    if (!trail || !trail->object().active_in_hierarchy() || trail->points().size() < 2 || !(trail->time > 0.0f))
      continue;
    // A strip across the path, each pair of vertices turned to face the eye. The newest point is at the object.
    std::vector<float> strip;
    const auto& points = trail->points();
    for (std::size_t i = points.size(); i-- > 0;) {
      const glm::vec3 p = points[i].position;
      const glm::vec3 next = points[i > 0 ? i - 1 : 1].position;
      glm::vec3 along = i > 0 ? p - next : next - p;
      const float length = glm::length(along);
      along = length > 1e-6f ? along / length : glm::vec3(1, 0, 0);
      glm::vec3 side = glm::cross(along, eye - p);
      const float side_length = glm::length(side);
      side = side_length > 1e-6f ? side / side_length : glm::vec3(0, 1, 0);
      const float age = static_cast<float>((now - points[i].time) / trail->time);
      const float half = 0.5f * trail->WidthAt(age);
      const Color c = trail->ColorAt(age);
      for (const float s : {-half, half}) {
        const glm::vec3 v = p + side * s;
        strip.insert(strip.end(), {v.x, v.y, v.z, c.r, c.g, c.b, c.a});
      }
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(float)), strip.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size() / 7));
    ++draw_calls_;
  }
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawParticles(RenderSystem& system, const glm::mat4& view_projection, const glm::mat4& view) {
  // The camera's right and up in the world: every particle is a square in the view's plane.
  const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
  const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
  std::vector<float> quads;
  for (const ParticleEmitter* emitter : system.emitters()) {
    if (!emitter || !emitter->object().active_in_hierarchy()) continue;
    for (const ParticleEmitter::Particle& p : emitter->particles()) {
      const Color c = emitter->ColorAt(p);
      const float half = 0.5f * emitter->SizeAt(p);
      const glm::vec3 corners[] = {p.position + (-right - up) * half, p.position + (right - up) * half,
                                   p.position + (right + up) * half, p.position + (-right + up) * half};
      for (const int i : {0, 1, 2, 0, 2, 3}) {
        quads.insert(quads.end(), {corners[i].x, corners[i].y, corners[i].z, c.r, c.g, c.b, c.a});
      }
    }
  }
  if (quads.empty()) return;
  glDisable(GL_CULL_FACE);
  glUseProgram(trail_program_);
  glUniformMatrix4fv(UniformAt(trail_program_, "u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection));
  glBindVertexArray(trail_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, trail_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(float)), quads.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() / 7));
  ++draw_calls_;
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(int& width, int& height) const {
  width = width_;
  height = height_;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first.
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_ / 2; ++y) {
    std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                     rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                     rows.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride));
  }
  return rows;
}

}  // namespace engine
