/*
 * Gives the audio tests a world whose audio system plays into a silent back end, so they check the
 * back end's voices and records instead of sound. The members are initialised from one another, so
 * their order matters.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

// A world with the silent back end and one object carrying a source.
class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture()
      : audio(world.GetSystem<engine::AudioSystem>()),
        backend(audio.SetBackend(std::make_unique<engine::SilentAudioBackend>())),
        speaker(world.CreateObject("speaker")),
        source(speaker.AddComponent<engine::AudioSource>()) {
    // Brings the new object into the world now, so tests can use its source before the first step.
    world.FlushCreated();
  }

  engine::AudioSource& AddSource(const std::string& name) {
    auto& s = world.CreateObject(name).AddComponent<engine::AudioSource>();
    world.FlushCreated();
    return s;
  }

  // Declared before the world, so it is built first and destroyed last.
  engine::Log::Capture log;
  engine::World world;
  engine::AudioSystem& audio;
  engine::SilentAudioBackend& backend;
  engine::SceneObject& speaker;
  engine::AudioSource& source;
};

using Kind = engine::SilentAudioBackend::Kind;
using Clips = std::vector<std::string>;
