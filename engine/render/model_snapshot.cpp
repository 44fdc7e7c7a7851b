/*
 * Renders a scene subtree on the CPU. Gather flattens the active renderers into triangles in the
 * picture's frame, SnapshotModel measures their bounds and fits them to a double-size canvas, and
 * Raster fills them against one shared depth buffer. The triangles hold bare pointers to the
 * renderers' materials and the shelf's pictures, so both must stay in place until drawing ends.
 * The canvas is finally averaged down into the returned picture, which stays clear when there is
 * nothing to draw.
 */
#include "engine/render/model_snapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_painter.h"

namespace engine {

namespace {

struct SnapVertex {
  glm::vec3 at;      // the picture's frame
  glm::vec3 normal;  // the picture's frame
  glm::vec2 uv;
};

struct SnapTriangle {
  SnapVertex v[3];
  const Material* material;
  const Pixels* texture;  // null: the colour alone
};

// The pictures of the textures drawn, each painted once for the snapshot.
class TextureShelf {
 public:
  const Pixels* For(const TextureRef& t) {
    if (!t) return nullptr;
    // Map nodes do not move when others are added, so pointers handed out earlier stay valid while
    // the shelf fills.
    auto [it, added] = painted_.try_emplace(t.get());
    if (added) {
      std::string why;
      // A failed painting is kept as an empty picture, so it is not tried again and its triangles
      // fall back to the material's colour.
      if (!TexturePainters::Paint(*t, it->second, why)) it->second = Pixels{};
    }
    return it->second.empty() ? nullptr : &it->second;
  }

 private:
  std::map<const TextureDesc*, Pixels> painted_;  // the descriptions outlive the snapshot
};

void Gather(const SceneObject& o, const glm::mat4& to_picture, TextureShelf& shelf, std::vector<SnapTriangle>& out) {
  // An inactive object ends the walk here, taking its whole subtree with it, while a disabled
  // renderer below skips only itself.
  if (!o.active_in_hierarchy()) return;
  for (const MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh) continue;
    const Mesh& mesh = *r->mesh;
    const glm::mat4 m = to_picture * o.transform().LocalToWorld();
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: stretching
    // x by 2 multiplies a normal's x by 0.5. Lengths change, hence the normalising per vertex.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
    for (std::size_t s = 0; s < mesh.submeshes.size(); ++s) {
      const Material& material = r->MaterialFor(s);
      const Pixels* texture = shelf.For(material.texture);
      const std::vector<std::uint32_t>& idx = mesh.submeshes[s];
      // Indices left over after the last full triple are ignored: 7 indices give two triangles.
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        SnapTriangle t{{}, &material, texture};
        for (int k = 0; k < 3; ++k) {
          const std::uint32_t n = idx[i + k];
          t.v[k].at = glm::vec3(m * glm::vec4(mesh.positions[n], 1.0f));
          t.v[k].normal = glm::normalize(normals * mesh.normals[n]);
          t.v[k].uv = n < mesh.uvs.size() ? mesh.uvs[n] : glm::vec2(0.0f);
        }
        out.push_back(t);
      }
    }
  }
  for (const Transform* child : o.transform().children()) Gather(child->object(), to_picture, shelf, out);
}

Color Sample(const Pixels& p, glm::vec2 uv) {
  // Keeps the fractional part so that textures repeat, below zero too: 1.25 becomes 0.25 and -0.25
  // becomes 0.75.
  const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
  // As the renderer uploads a painted picture: its first row at v = 0.
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(p.width)), 0, p.width - 1);
  // A tiny negative v can round to exactly 1.0 when wrapped, which would land one row past the end
  // without the clamp.
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(p.height)), 0, p.height - 1);
  return p.At(x, y);
}

struct Canvas {
  int w, h;
  std::vector<Color> color;
  std::vector<float> depth;
};

void Raster(const SnapTriangle& t, const glm::vec2 (&screen)[3], const SnapshotLook& look, const glm::vec3& to_light,
            bool blend, Canvas& c) {
  const glm::vec2 a = screen[0], b = screen[1], d = screen[2];
  // Twice the signed area. Dividing the weights by it makes them positive inside for either
  // winding, so triangles are drawn from both sides; slivers near zero are dropped before that
  // division.
  const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
  if (std::abs(area) < 1e-8f) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))));
  const int x1 = std::min(c.w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))));
  const int y1 = std::min(c.h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))));
  const Material& m = *t.material;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Each weight is the share of the area opposite its corner, taken at the pixel's centre: 1
      // at that corner and 0 along the far edge. A negative one means the centre lies outside.
      const float w0 = ((b.x - p.x) * (d.y - p.y) - (b.y - p.y) * (d.x - p.x)) / area;
      const float w1 = ((d.x - p.x) * (a.y - p.y) - (d.y - p.y) * (a.x - p.x)) / area;
      const float w2 = 1.0f - w0 - w1;
      if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
      const float z = w0 * t.v[0].at.z + w1 * t.v[1].at.z + w2 * t.v[2].at.z;
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(c.w) + static_cast<std::size_t>(x);
      // Larger z is nearer, and a tie keeps what is already there, so a see-through surface must
      // lie strictly in front of an opaque one to show.
      if (z <= c.depth[i]) continue;
      const glm::vec2 uv = (w0 * t.v[0].uv + w1 * t.v[1].uv + w2 * t.v[2].uv) * m.texture_scale + m.texture_offset;
      Color surface = m.color;
      if (t.texture) {
        const Color tex = Sample(*t.texture, uv);
        surface = {surface.r * tex.r, surface.g * tex.g, surface.b * tex.b, surface.a * tex.a};
      }
      if (blend && surface.a <= 0.003f) continue;
      glm::vec3 n = glm::normalize(w0 * t.v[0].normal + w1 * t.v[1].normal + w2 * t.v[2].normal);
      if (n.z < 0.0f) n = -n;  // a face seen from behind (a decal's back) is lit as its front
      const float lit = std::max(0.0f, glm::dot(n, to_light));
      const auto shade = [&](float s, float ambient, float light) { return std::min(1.0f, s * (ambient + light * lit)); };
      // Light may exceed 1 in sum, so each channel is capped. Alpha is 1 here because the
      // surface's own alpha is applied only in the blend below.
      const Color shaded{shade(surface.r, look.ambient.r, look.light.r), shade(surface.g, look.ambient.g, look.light.g),
                         shade(surface.b, look.ambient.b, look.light.b), 1.0f};
      if (!blend) {
        c.depth[i] = z;
        c.color[i] = shaded;
      } else {
        // Depth is left untouched, so see-through surfaces do not hide each other and blend in the
        // order they were gathered. Cover builds up: alpha 0.5 over clear gives 0.5, and a second
        // such layer gives 0.75.
        Color& under = c.color[i];
        const float s = surface.a;
        under = {under.r + (shaded.r - under.r) * s, under.g + (shaded.g - under.g) * s,
                 under.b + (shaded.b - under.b) * s, under.a + (1.0f - under.a) * s};
      }
    }
  }
}

}  // namespace

Pixels SnapshotModel(const SceneObject& root, int width, int height, const SnapshotLook& look) {
  Pixels out = Pixels::Filled(std::max(width, 1), std::max(height, 1), Color::Clear());
  TextureShelf shelf;
  std::vector<SnapTriangle> triangles;
  // Undoing the root's own world transform first makes the picture independent of where the model
  // stands in its world.
  const glm::mat4 to_picture = glm::mat4_cast(look.turn) * root.transform().WorldToLocal();
  Gather(root, to_picture, shelf, triangles);
  if (triangles.empty()) return out;

  // Starts inside out, so the first vertex sets both bounds.
  glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (const SnapTriangle& t : triangles) {
    for (const SnapVertex& v : t.v) {
      lo = glm::min(lo, glm::vec2(v.at));
      hi = glm::max(hi, glm::vec2(v.at));
    }
  }
  // Across, the whole model; up, from the framed height (a surface may span it with no corner there).
  lo.y = std::max(lo.y, look.framed_from);
  if (lo.y > hi.y) return out;  // nothing at or above the framed height
  constexpr int kSupersample = 2;
  Canvas c{out.width * kSupersample, out.height * kSupersample, {}, {}};
  c.color.assign(static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h), Color::Clear());
  c.depth.assign(c.color.size(), std::numeric_limits<float>::lowest());
  // Framed: the model's larger extent fills the picture inside the margin, centred.
  const float margin = look.margin * static_cast<float>(std::min(c.w, c.h));
  const glm::vec2 room{static_cast<float>(c.w) - 2.0f * margin, static_cast<float>(c.h) - 2.0f * margin};
  // The floor keeps the division below finite for a model with no width or no height.
  const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-6f));
  // The tighter direction decides, so proportions hold. A 100 by 100 picture has a 200 by 200
  // canvas and, at margin 0.08, 168 of room; an extent of 2 by 4 allows 84 and 42, so the scale is
  // 42.
  const float scale = std::min(room.x / extent.x, room.y / extent.y);
  const glm::vec2 middle = (lo + hi) * 0.5f;
  const glm::vec2 centre{static_cast<float>(c.w) * 0.5f, static_cast<float>(c.h) * 0.5f};
  const glm::vec3 to_light = -glm::normalize(look.light_direction);
  // The opaque pass must finish first: it lays down the depths and colours that the see-through
  // pass tests against and blends over.
  for (const bool blend : {false, true}) {
    for (const SnapTriangle& t : triangles) {
      if (t.material->transparent != blend) continue;
      glm::vec2 screen[3];
      for (int k = 0; k < 3; ++k) {
        // Rows run down the picture, y up the model.
        screen[k] = {centre.x + (t.v[k].at.x - middle.x) * scale, centre.y - (t.v[k].at.y - middle.y) * scale};
      }
      Raster(t, screen, look, to_light, blend, c);
    }
  }
  // Halved: each pixel the average of its four, weighted by their cover, so the edges fade into the clear.
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < kSupersample; ++dy) {
        for (int dx = 0; dx < kSupersample; ++dx) {
          const Color& s = c.color[static_cast<std::size_t>(y * kSupersample + dy) * static_cast<std::size_t>(c.w) +
                                   static_cast<std::size_t>(x * kSupersample + dx)];
          r += s.r * s.a;
          g += s.g * s.a;
          b += s.b * s.a;
          a += s.a;
        }
      }
      if (a <= 0.0f) continue;
      // Colour is divided by the summed alpha and cover by the sample count: two opaque red
      // samples out of four give full red at alpha 0.5, not a darkened red.
      out.Set(x, y, {r / a, g / a, b / a, a / static_cast<float>(kSupersample * kSupersample)});
    }
  }
  return out;
}

}  // namespace engine
