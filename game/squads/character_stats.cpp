/*
 * Dresses a player model in two stages: ApplyPhyisque writes the record's and the team's textures
 * and colours into the parts' material lists, then ShowDress hands copies of those lists to the
 * renderers. A dressing runs at the start and again at new-ball events while the component is
 * active. changeBack works on the number slot that a dressing creates, so it has to follow one.
 * The lists stay the master: what ShowDress substitutes for drawing does not flow back into them.
 */
#include "game/squads/character_stats.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_painter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/delivery_events.h"
#include "game/core/teams.h"
#include "game/squads/appearance_layout.h"
#include "game/squads/appearance_physique.h"

void ModelPart::SetShown(bool shown) const {
  if (object) object->SetActive(shown);
  for (engine::MeshRenderer* r : renderers) r->set_enabled(shown);
  for (engine::MeshRenderer* r : overlay_renderers) r->set_enabled(shown && materials.size() > 1);
}

bool ModelPart::shown() const { return object && object->active_self(); }

engine::Material& ModelPart::material(std::size_t i) {
  // Growing the list may move its elements, so a reference from an earlier call can dangle after a
  // call with a higher index.
  if (materials.size() <= i) materials.resize(i + 1);
  return materials[i];
}

namespace {
// The face and the shirt carry an optional overlay in material 1. A player without one must not show the
// previous player's overlay, so the slot goes; a later player with one gets the slot back.
void SetOverlay(ModelPart& part, const engine::TextureRef& overlay) {
  if (overlay) {
    part.material(1).texture = overlay;
  } else if (part.materials.size() > 1) {
    part.materials.resize(1);
  }
}
}  // namespace

engine::Color CharacterStats::GetColor(SkinType skin) const {
  return Teams::instance ? Teams::instance->BodyColor(skin) : engine::Color::White();
}

void CharacterStats::ApplyPhyisque() {
  if (!_playerStats) return;
  const PlayerStats& p = *_playerStats;

  mBody.material(0).texture = p._bodyTexture;
  SetOverlay(mFace, p._faceMaskTexture);
  mFace.material(0).texture = p._faceTexture;
  const engine::Color skin = GetColor(p._skinType);
  for (ModelPart* part : {&mFace, &mBody, &mHands, &mGloves1}) part->material(0).color = skin;
  mHands.material(0).texture = p._bodyTexture;
  mGloves1.material(0).texture = p._bodyTexture;
  // An existing number slot keeps the offset and scale from changeBack, as just its texture is
  // replaced. A slot that was dropped comes back as a default material, unturned until changeBack
  // runs again.
  SetOverlay(mShirts, p._playerNumberTexture);

  const Team* team = Teams::instance ? Teams::instance->FindTeam(p.TeamID) : nullptr;
  if (team) {
    for (ModelPart* part : {&mShoes, &mShirts, &mPants}) part->material(0).texture = team->teamUniform;
    for (ModelPart* part : {&mPads, &mHelmet, &mGloves, &mGlasses}) part->material(0).texture = team->teamKit;
    dressed_team_ = p.TeamID;
  } else if (warned_team_ != p.TeamID) {
    // Said once per stale id, not at every ball.
    engine::Log::Warning("player '" + p._playerName + "' names team " + std::to_string(p.TeamID) +
                         ", which is not in the team registry; his model keeps its kit");
    warned_team_ = p.TeamID;
  }

  // The scales are set outright, not multiplied onto the old ones, so dressing the same model many
  // times does not make it grow.
  appearance::ApplyPhysique(object(), appearance::PhysiqueOf(p));

  if (_playerName) _playerName->SetText(p._playerName);
  if (_playerType && Teams::instance) _playerType->set_sprite(Teams::instance->RoleIcon(p._playerRole));
  // This comes last because the renderers hold copies; the materials written above are not drawn
  // until they are handed over.
  ShowDress();
}

// Searches depth first and the model itself before its children, so the first animator in child
// order wins; null when there is none, which mirrored() reads as not mirrored.
static const engine::Transform* AnimatedBody(const engine::SceneObject& model) {
  if (const auto* own = model.GetComponent<engine::Animator>()) return &own->transform();
  for (const engine::Transform* child : model.transform().children()) {
    if (const engine::Transform* found = AnimatedBody(child->object())) return found;
  }
  return nullptr;
}

bool CharacterStats::mirrored() const {
  const engine::Transform* body = AnimatedBody(object());
  return body && body->local_scale().x < 0.0f;
}

bool CharacterStats::numberTurned() const { return !mirrored(); }

void CharacterStats::changeBack() {
  if (mShirts.materials.size() < 2) return;
  const bool flip = numberTurned();
  engine::Material& number = mShirts.materials[1];
  number.texture_offset = {flip ? appearance::kMirroredNumberOffset : 0.0f, 0.0f};
  number.texture_scale = {flip ? -1.0f : 1.0f, 1.0f};
  ShowDress();
}

namespace {
// Which of a pattern's colours a part mostly shows ("uniform": shirt, trousers, trim; "kit": pads, helmet, trim).
std::size_t MainColorOf(const ModelPart* part, const CharacterStats& model) {
  if (part == &model.mPants || part == &model.mHelmet) return 1;
  if (part == &model.mShoes || part == &model.mGlasses) return 2;
  return 0;
}
}  // namespace

void CharacterStats::ShowDress() {
  for (ModelPart* part : {&mBat, &mBody, &mFace, &mGlasses, &mGloves, &mGloves1, &mHands, &mHelmet, &mPads, &mPants,
                          &mShirts, &mShoes}) {
    if (part->renderers.empty() && part->overlay_renderers.empty()) continue;
    // The bat wears the shop's design (BatSkin), not the player's: only its showing follows the part.
    if (part == &mBat) {
      for (engine::MeshRenderer* r : part->renderers) r->set_enabled(part->shown());
      continue;
    }
    if (part->materials.empty()) continue;
    // The edits below go to a copy. Tinting the part's own list would multiply the colour in again
    // at the next call and darken it step by step.
    std::vector<engine::Material> shown = part->materials;
    // The face mask is an overlay: clear where it shows nothing.
    if (part == &mFace && shown.size() > 1) shown[1].transparent = true;
    // A picture nobody paints yet is shown as the colour it is mostly made of.
    for (engine::Material& m : shown) {
      if (!m.texture || engine::TexturePainters::Has(m.texture->pattern)) continue;
      if (!m.texture->colors.empty()) {
        // A picture with two colours has no index 2, so shoes fall back to index 1. The check for
        // an empty list comes first because size() - 1 would wrap round at zero.
        const std::size_t k = std::min(MainColorOf(part, *this), m.texture->colors.size() - 1);
        const engine::Color& c = m.texture->colors[k];
        m.color = {m.color.r * c.r, m.color.g * c.g, m.color.b * c.b, m.color.a * c.a};
      }
      m.texture = nullptr;
    }
    for (engine::MeshRenderer* r : part->renderers) {
      r->materials = {shown.front()};
      r->set_enabled(part->shown());
    }
    for (engine::MeshRenderer* r : part->overlay_renderers) {
      // Without an overlay the renderer keeps its old material, which does not show because the
      // next line disables it.
      if (shown.size() > 1) r->materials = {shown[1]};
      r->set_enabled(part->shown() && shown.size() > 1);
    }
  }
}

void CharacterStats::OnStart() {
  if (_playerStats) ApplyPhyisque();
}

void CharacterStats::OnActivate() {
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] { ApplyPhyisque(); });
}

// The subscription's callback holds this object's pointer, so it is dropped here; an inactive
// model is not dressed at new balls.
void CharacterStats::OnDeactivate() { new_ball_.Reset(); }

