#pragma once
#include <string>
#include <vector>

#include "synth.h"

// One sound of the game: its file name under "Sound/" and its channels (one or two).
struct Clip {
  std::string file;
  std::vector<synth::Samples> channels;
};

// The looping background piece: plucked strings in the D gong pentatonic mode. The ringing of
// its last notes is folded back onto its start, so the loop has no seam.
Clip BackgroundMusic();
// The short sounds: touch, start, victory, level-up, hit, the two kill sounds and death.
std::vector<Clip> EffectClips();

// Note k of the D gong pentatonic mode (D E F# A B), counting from D3 at 0.
double PentatonicNote(int k);
