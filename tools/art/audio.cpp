#include "audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "game/file_paths.h"
#include "layout/catalogue.h"

namespace {

constexpr int sampleRate = 44100;
constexpr double pi = 3.14159265358979323846;

using Track = std::vector<float>;

struct Stereo {
  Track left;
  Track right;
};

void putLittleEndian(std::FILE* file, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc((value >> (8 * i)) & 0xff, file);
}

// 16-bit PCM WAV; the channels are interleaved from `channels`.
void writeWav(const std::string& path, const std::vector<const Track*>& channels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  auto frames = static_cast<std::uint32_t>(channels[0]->size());
  auto count = static_cast<std::uint32_t>(channels.size());
  std::uint32_t dataBytes = frames * count * 2;
  std::fputs("RIFF", file);
  putLittleEndian(file, 36 + dataBytes, 4);
  std::fputs("WAVEfmt ", file);
  putLittleEndian(file, 16, 4);
  putLittleEndian(file, 1, 2);  // PCM
  putLittleEndian(file, count, 2);
  putLittleEndian(file, sampleRate, 4);
  putLittleEndian(file, sampleRate * count * 2, 4);
  putLittleEndian(file, count * 2, 2);
  putLittleEndian(file, 16, 2);
  std::fputs("data", file);
  putLittleEndian(file, dataBytes, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    for (const Track* channel : channels) {
      float value = std::clamp((*channel)[i], -1.f, 1.f);
      auto sample = static_cast<std::int16_t>(std::lround(value * 32767));
      putLittleEndian(file, static_cast<std::uint16_t>(sample), 2);
    }
  }
  if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + path);
}

double noteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Deterministic white noise in -1..1.
class Noise {
 public:
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / float(1 << 23) - 1;
  }

 private:
  std::uint32_t state_ = 2024;
};

// Fades the last `seconds` of a sound to silence, so it ends without a click.
void fadeTail(Track& track, double seconds) {
  auto length = static_cast<size_t>(seconds * sampleRate);
  for (size_t i = 0; i < length && i < track.size(); ++i) {
    track[track.size() - 1 - i] *= static_cast<float>(i) / length;
  }
}

// A short rising "boing" for a new fruit.
Track jumpTrack() {
  const double length = 0.18;
  Track track(static_cast<size_t>(length * sampleRate));
  double phase = 0;
  for (size_t i = 0; i < track.size(); ++i) {
    double t = double(i) / sampleRate;
    double frequency = 330 * std::pow(2.0, 1.7 * t / length);
    phase += 2 * pi * frequency / sampleRate;
    // Held up longer than a plain pluck, so that it stands out over the music.
    double envelope = std::min(1.0, t / 0.004) * std::exp(-t * 5);
    track[i] = static_cast<float>(0.78 * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
  }
  fadeTail(track, 0.02);
  return track;
}

// Adds a struck bell: inharmonic partials that die away, the higher ones faster.
void addBell(Track& track, double start, double frequency, double gain) {
  const double ratios[4] = {1.0, 2.0, 3.01, 4.23};
  const double levels[4] = {1.0, 0.45, 0.22, 0.1};
  for (size_t i = static_cast<size_t>(start * sampleRate); i < track.size(); ++i) {
    double t = double(i) / sampleRate - start;
    double sum = 0;
    for (int p = 0; p < 4; ++p) {
      sum += levels[p] * std::exp(-t * (3 + 3 * p)) * std::sin(2 * pi * frequency * ratios[p] * t);
    }
    track[i] += static_cast<float>(gain * std::min(1.0, t / 0.002) * sum);
  }
}

// Two bright chimes a fifth apart for a judged cup.
Track ringTrack() {
  Track track(static_cast<size_t>(0.75 * sampleRate));
  addBell(track, 0, noteFrequency(88), 0.45);     // E6
  addBell(track, 0.09, noteFrequency(95), 0.45);  // B6
  fadeTail(track, 0.12);
  return track;
}

// --- The music: 12 bars in C major at 120 beats a minute, 24 s. It is
// rendered on a ring, so that what rings past the end sounds at the start
// and the loop has no seam.

constexpr int bars = 12;
constexpr int slotsPerBar = 8;  // eighth notes
constexpr double slotSeconds = 0.25;
constexpr size_t slotSamples = static_cast<size_t>(slotSeconds * sampleRate);
constexpr size_t loopSamples = bars * slotsPerBar * slotSamples;

// Chord roots (MIDI) and triads per bar: C G Am F | C G F G | Am F G G.
const int chordRoots[bars] = {48, 43, 45, 41, 48, 43, 41, 43, 45, 41, 43, 43};
const int chordThirds[bars] = {4, 4, 3, 4, 4, 4, 4, 4, 3, 4, 4, 4};

// The tune, one bar a line, an eighth per token: a note, "-" to hold, "." a rest.
const char* const melody[bars] = {
    "E5 . G5 E5 C5 . E5 G5", "D5 . G5 D5 B4 . D5 G5", "C5 . E5 A5 G5 . E5 C5",
    "A4 . C5 F5 E5 - D5 -",  "E5 . G5 E5 C6 . B5 A5", "G5 . D5 G5 B5 - A5 G5",
    "A5 - G5 F5 E5 . C5 D5", "D5 - B4 D5 G5 - - .",   "A5 . G5 E5 C5 . E5 A5",
    "G5 . F5 E5 F5 . A5 C6", "B5 - A5 G5 D5 . G5 B5", "D6 - B5 - G5 - D5 .",
};

int parseNote(const std::string& token) {
  static const int offsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int note = offsets[token[0] - 'A'];
  size_t index = 1;
  if (token[index] == '#') {
    ++note;
    ++index;
  }
  return 12 * (token[index] - '0' + 1) + note;
}

class Mix {
 public:
  Mix() : left_(loopSamples, 0), right_(loopSamples, 0) {}

  // Adds `voice` (seconds since the note began -> sample) for `seconds` from
  // slot `startSlot`, panned from -1 (left) to 1 (right).
  template <typename Voice>
  void add(size_t startSlot, double seconds, float pan, Voice voice) {
    size_t start = startSlot * slotSamples;
    auto length = static_cast<size_t>(seconds * sampleRate);
    float leftGain = std::sqrt((1 - pan) / 2), rightGain = std::sqrt((1 + pan) / 2);
    for (size_t i = 0; i < length; ++i) {
      float value = voice(double(i) / sampleRate);
      left_[(start + i) % loopSamples] += leftGain * value;
      right_[(start + i) % loopSamples] += rightGain * value;
    }
  }

  Stereo normalised(float peak) {
    float highest = 0;
    for (const Track* track : {&left_, &right_}) {
      for (float value : *track) highest = std::max(highest, std::fabs(value));
    }
    for (Track* track : {&left_, &right_}) {
      for (float& value : *track) value *= peak / highest;
    }
    return {left_, right_};
  }

 private:
  Track left_;
  Track right_;
};

double attackDecay(double t, double attack, double decay) {
  return std::min(1.0, t / attack) * std::exp(-t * decay);
}

// A soft rounded lead: odd harmonics falling off fast, with a gentle vibrato.
void addMelody(Mix& mix) {
  for (int bar = 0; bar < bars; ++bar) {
    std::istringstream tokens(melody[bar]);
    std::vector<std::string> slots{std::istream_iterator<std::string>(tokens), {}};
    for (int slot = 0; slot < slotsPerBar; ++slot) {
      if (slots[slot] == "-" || slots[slot] == ".") continue;
      int held = 1;
      while (slot + held < slotsPerBar && slots[slot + held] == "-") ++held;
      double frequency = noteFrequency(parseNote(slots[slot]));
      double length = held * slotSeconds;
      mix.add(bar * slotsPerBar + slot, length + 0.15, -0.2f, [=](double t) {
        double phase =
            2 * pi * frequency * t + 0.15 * std::sin(2 * pi * 5.5 * t) * std::min(1.0, t * 4);
        double tone = std::sin(phase) + std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25;
        double release = t < length ? 1 : std::exp(-(t - length) * 40);
        return static_cast<float>(0.24 * tone * attackDecay(t, 0.01, 1.2) * release);
      });
    }
  }
}

// Bass on the root and the fifth, plucked.
void addBass(Mix& mix) {
  const int pattern[slotsPerBar] = {0, -1, -1, 0, 7, -1, 0, 7};
  for (int bar = 0; bar < bars; ++bar) {
    for (int slot = 0; slot < slotsPerBar; ++slot) {
      if (pattern[slot] < 0) continue;
      double frequency = noteFrequency(chordRoots[bar] - 12 + pattern[slot]);
      mix.add(bar * slotsPerBar + slot, 0.45, 0, [=](double t) {
        double phase = 2 * pi * frequency * t;
        double tone = std::sin(phase) + 0.3 * std::sin(2 * phase);
        return static_cast<float>(0.32 * tone * attackDecay(t, 0.005, 6));
      });
    }
  }
}

// Off-beat chord stabs, light and bouncy.
void addChords(Mix& mix) {
  for (int bar = 0; bar < bars; ++bar) {
    int root = chordRoots[bar] + 12;
    const int notes[3] = {root, root + chordThirds[bar], root + 7};
    for (int slot = 1; slot < slotsPerBar; slot += 2) {
      for (int note : notes) {
        double frequency = noteFrequency(note);
        mix.add(bar * slotsPerBar + slot, 0.2, 0.35f, [=](double t) {
          double phase = 2 * pi * frequency * t;
          double tone = std::sin(phase) + std::sin(2 * phase) / 4 + std::sin(3 * phase) / 6;
          return static_cast<float>(0.06 * tone * attackDecay(t, 0.003, 18));
        });
      }
    }
  }
}

void addDrums(Mix& mix) {
  Noise noise;
  for (size_t slot = 0; slot < bars * slotsPerBar; ++slot) {
    if (slot % 4 == 0) {  // kick on beats 1 and 3
      mix.add(slot, 0.2, 0, [](double t) {
        double phase = 2 * pi * (50 * t + 100 * (1 - std::exp(-t * 30)) / 30);
        return static_cast<float>(0.42 * std::sin(phase) * attackDecay(t, 0.002, 18));
      });
    }
    if (slot % 4 == 2) {  // snare on beats 2 and 4
      mix.add(slot, 0.18, 0.1f, [&noise](double t) {
        double body = 0.5 * std::sin(2 * pi * 190 * t) * std::exp(-t * 30);
        return static_cast<float>(0.22 * (noise.next() * std::exp(-t * 22) + body) *
                                  std::min(1.0, t / 0.001));
      });
    }
    float hatPan = slot % 2 == 0 ? -0.4f : 0.4f;
    float previous = 0;
    mix.add(slot, 0.05, hatPan, [&noise, &previous](double t) {
      float white = noise.next();
      float high = white - previous;  // a crude high-pass keeps the hiss thin
      previous = white;
      return static_cast<float>(0.05 * high * attackDecay(t, 0.001, 70));
    });
  }
}

Stereo music() {
  Mix mix;
  addDrums(mix);
  addBass(mix);
  addChords(mix);
  addMelody(mix);
  // Kept low, so that the jump and the ring are heard over it.
  return mix.normalised(0.4f);
}

void encodeOgg(const std::string& wavPath, const std::string& oggPath) {
  std::string command =
      "oggenc --quiet --quality 4 --serial 20240601 --output '" + oggPath + "' '" + wavPath + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("oggenc failed: " + command);
}

}  // namespace

void makeSounds(const std::string& dataDir) {
  Track jump = jumpTrack();
  writeWav(dataDir + "/" + filePath(GameFile::jumpSample), {&jump});
  Track ring = ringTrack();
  writeWav(dataDir + "/" + filePath(GameFile::ringSample), {&ring});
  Stereo tune = music();
  const std::string oggPath = dataDir + "/" + filePath(GameFile::musicSample);
  const std::string wavPath =
      std::filesystem::path(oggPath).replace_filename("game-unencoded.wav").string();
  writeWav(wavPath, {&tune.left, &tune.right});
  encodeOgg(wavPath, oggPath);
  std::filesystem::remove(wavPath);
}
