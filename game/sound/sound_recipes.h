#pragma once
// How each of the match's effects is made from the synthesiser's parts. Every recipe fills exactly the frames
// it is given, draws its noise from a seed of its own and returns the signal at its final level.
#include <cstddef>

#include "engine/audio/synth.h"

namespace sound_recipes {

// A woody knock: a noise burst ringing in a band around 1 to 2 kHz over the bat's low body resonance.
// Variants 0, 1, 2 differ in wood and pitch.
engine::synth::Signal BatHit(std::size_t frames, int variant);
// The vehicle's horn: two blasts of a two-tone horn.
engine::synth::Signal SimpleHorn(std::size_t frames);
// The vehicle's fanfare: a run of blasts climbing through a major chord.
engine::synth::Signal CelebrationHorn(std::size_t frames);
// A firework: a falling boom, then crackle thinning out.
engine::synth::Signal Firework(std::size_t frames, int variant);
// A stand applauding: many clappers starting together, swelling and dying away.
engine::synth::Signal Applause(std::size_t frames);
// The crowd's murmur with slow swells, seamless when looped.
engine::synth::Signal CrowdAmbience(std::size_t frames);
engine::synth::Signal UiClick(std::size_t frames);
// The spin wheel's pointer passing a peg.
engine::synth::Signal SpinTick(std::size_t frames);
// Coins paid: two bright pings.
engine::synth::Signal Coins(std::size_t frames);
// A rising swish with a pluck, as one team gives way to the next.
engine::synth::Signal TeamChange(std::size_t frames);

}  // namespace sound_recipes
