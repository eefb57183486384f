#pragma once
// Clips made from small JSON descriptions, so the game ships no recorded sound.
//
// A description lists tracks; each track is a voice playing a phrase written in numbered
// notation relative to the key ("1" the tonic … "7", "0" a rest; "'" an octave up, ","
// an octave down, "#"/"b" a semitone, ":2" two beats). Voices: "pluck" (a plucked string),
// "bell", "drone" (a held low tone) and "drum" (notes "D" big drum, "d" small drum, "k"
// wood block). docs/engine-sdl.md gives every field.
#include <string>
#include <string_view>

#include "engine/audio.h"

namespace engine {

// Names the synthesiser's output: any change to how clips sound changes it, so sounds kept
// from an older build are made again.
inline constexpr std::string_view kSynthesiserVersion = "synth-1";

// Reads a description as synthesise_clip does, without making its sound: throws the
// same std::invalid_argument for a fault.
void check_description(const std::string& name, std::string_view description);

// Renders a description into 16-bit mono PCM at 44.1 kHz. The same description always
// gives the same samples (the noise has its own fixed seed; the game's random numbers
// are untouched). Throws std::invalid_argument naming the field at fault.
AudioClip synthesise_clip(std::string name, std::string_view description);

}  // namespace engine
