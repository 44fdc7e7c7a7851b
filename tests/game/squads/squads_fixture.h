#pragma once
// The shipped team registry in a fresh world, and figures to dress.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/core/team_data_loader.h"
#include "game/core/teams.h"
#include "game/squads/character_stats.h"
#include "tests/support/frame_times.h"

class SquadsTest : public ::testing::Test {
 protected:
  SquadsTest() {
    teams = &world.CreateObject("teams").AddComponent<Teams>();
    TeamDataLoader::LoadInto(*teams, std::string(VELMORA_SOURCE_ASSETS) + "/" + TeamDataLoader::kRelativePath);
    world.FlushCreated();
  }

  const Team& team(int id) const { return teams->_teams[static_cast<std::size_t>(id)]; }

  // A player model with an object for every part, as the figure builder makes them.
  CharacterStats& Model(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = world.CreateObject(name, parent);
    auto& model = o.AddComponent<CharacterStats>();
    for (ModelPart* part : Parts(model)) part->object = &world.CreateObject("part", &o);
    // Face and shirt get two slots: the base texture and the overlay, a mask or a number.
    model.mFace.materials.resize(2);
    model.mShirts.materials.resize(2);
    return model;
  }
  static std::vector<ModelPart*> Parts(CharacterStats& m) {
    return {&m.mBat,   &m.mBody,   &m.mFace, &m.mGlasses, &m.mGloves, &m.mGloves1,
            &m.mHands, &m.mHelmet, &m.mPads, &m.mPants,   &m.mShirts, &m.mShoes};
  }

  engine::Log::Capture log;
  engine::World world;
  Teams* teams = nullptr;
};
