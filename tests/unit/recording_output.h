#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/output.h"

// One call made through the output seam, with everything it was given.
struct OutputCall {
  enum Kind { bitmap, text, sample };
  Kind kind = bitmap;
  ALLEGRO_BITMAP* picture = nullptr;
  int x = 0;
  int y = 0;
  ALLEGRO_FONT* font = nullptr;
  Rgb colour{0, 0, 0};
  TextAlign align = TextAlign::left;
  std::string words;
  ALLEGRO_SAMPLE* sound = nullptr;
  float gain = 0.0f;

  bool operator==(const OutputCall& other) const {
    return kind == other.kind && picture == other.picture && x == other.x && y == other.y &&
           font == other.font && colour.r == other.colour.r && colour.g == other.colour.g &&
           colour.b == other.colour.b && align == other.align && words == other.words &&
           sound == other.sound && gain == other.gain;
  }
};

inline OutputCall bitmapCall(ALLEGRO_BITMAP* picture, int x, int y) {
  OutputCall call;
  call.kind = OutputCall::bitmap;
  call.picture = picture;
  call.x = x;
  call.y = y;
  return call;
}

inline OutputCall textCall(ALLEGRO_FONT* font, Rgb colour, int x, int y, TextAlign align,
                           const std::string& words) {
  OutputCall call;
  call.kind = OutputCall::text;
  call.font = font;
  call.colour = colour;
  call.x = x;
  call.y = y;
  call.align = align;
  call.words = words;
  return call;
}

inline OutputCall sampleCall(ALLEGRO_SAMPLE* sound, float gain) {
  OutputCall call;
  call.kind = OutputCall::sample;
  call.sound = sound;
  call.gain = gain;
  return call;
}

inline void PrintTo(const OutputCall& call, std::ostream* out) {
  switch (call.kind) {
    case OutputCall::bitmap:
      *out << "bitmap " << static_cast<const void*>(call.picture) << " at (" << call.x << ", "
           << call.y << ")";
      break;
    case OutputCall::text:
      *out << "text \"" << call.words << "\" font " << static_cast<const void*>(call.font)
           << " rgb(" << call.colour.r << ", " << call.colour.g << ", " << call.colour.b << ") at ("
           << call.x << ", " << call.y << ") "
           << (call.align == TextAlign::centre ? "centred" : "left-aligned");
      break;
    case OutputCall::sample:
      *out << "sample " << static_cast<const void*>(call.sound) << " gain " << call.gain;
      break;
  }
}

// Records every call in order; never looks behind the pointers it is given.
class RecordingOutput : public GameOutput {
 public:
  std::vector<OutputCall> calls;

  void drawBitmap(ALLEGRO_BITMAP* picture, int x, int y) override {
    calls.push_back(bitmapCall(picture, x, y));
  }
  void drawText(ALLEGRO_FONT* font, Rgb colour, int x, int y, TextAlign align,
                const std::string& words) override {
    calls.push_back(textCall(font, colour, x, y, align, words));
  }
  void playSample(ALLEGRO_SAMPLE* sound, float gain) override {
    calls.push_back(sampleCall(sound, gain));
  }
};
