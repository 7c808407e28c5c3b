/*
 * Turns the calls a game makes on its output into values that tests can compare and print.
 * RecordingOutput appends one OutputCall for each call it gets, built by the same bitmapCall,
 * textCall and sampleCall that tests use for their expected lists. Fields a kind does not use
 * therefore keep equal defaults on both sides. The picture tables above them are built at compile
 * time from the catalogue's naming functions.
 */
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "game/output.h"

// The catalogue's names that a game step draws and plays, as the tests write
// them.
inline constexpr PictureName backgroundImage{GameFile::backgroundImage};
inline constexpr PictureName gameOverImage{GameFile::gameOverImage};
inline constexpr PictureName cupImage{GameFile::cupImage};
inline constexpr PictureName lifeImage{GameFile::lifeImage};
inline constexpr GameFile hudFont = GameFile::hudFont;
inline constexpr GameFile scoreFont = GameFile::scoreFont;
inline constexpr GameFile jumpSample = GameFile::jumpSample;
inline constexpr GameFile ringSample = GameFile::ringSample;

// Taking the naming function as a template argument lets one builder serve both the large pictures
// and the thumbnails. The position in the result is the fruit kind itself, so fruitImages[5] is
// the picture of kind 5.
template <PictureName (*name)(FruitType)>
constexpr std::array<PictureName, fruitKindCount> perFruit() {
  std::array<PictureName, fruitKindCount> names{};
  for (FruitType kind = 0; kind < fruitKindCount; ++kind) names[kind] = name(kind);
  return names;
}
inline constexpr std::array<PictureName, fruitKindCount> fruitImages = perFruit<fruitImage>();
inline constexpr std::array<PictureName, fruitKindCount> fruitThumbs = perFruit<fruitThumb>();

using FrameSet = std::array<PictureName, resultFrameCount>;
// The set comes first and the frame second: resultFrames[1][0] is the first picture of set 1.
constexpr std::array<FrameSet, resultSetCount> allResultFrames() {
  std::array<FrameSet, resultSetCount> frames{};
  for (int set = 0; set < resultSetCount; ++set) {
    for (int frame = 0; frame < resultFrameCount; ++frame)
      frames[set][frame] = resultFrame(set, frame);
  }
  return frames;
}
inline constexpr std::array<FrameSet, resultSetCount> resultFrames = allResultFrames();

// One call made through the output seam, with everything it was given.
struct OutputCall {
  // The kind tells which of the fields below carry a value; the rest stay at their defaults.
  enum Kind { bitmap, text, sample };
  Kind kind = bitmap;
  PictureName picture{GameFile::backgroundImage};
  int x = 0;
  int y = 0;
  GameFile font = GameFile::hudFont;
  Rgb colour{0, 0, 0};
  TextAlign align = TextAlign::left;
  std::string words;
  GameFile sound = GameFile::jumpSample;
  float gain = 0.0f;

  // Compares unused fields too, so a call filled in by hand must leave them at their defaults. The
  // gain is compared exactly, which works as long as it is passed on without arithmetic.
  bool operator==(const OutputCall& other) const {
    return kind == other.kind && picture == other.picture && x == other.x && y == other.y &&
           font == other.font && colour.r == other.colour.r && colour.g == other.colour.g &&
           colour.b == other.colour.b && align == other.align && words == other.words &&
           sound == other.sound && gain == other.gain;
  }
};

inline OutputCall bitmapCall(PictureName picture, int x, int y) {
  OutputCall call;
  call.kind = OutputCall::bitmap;
  call.picture = picture;
  call.x = x;
  call.y = y;
  return call;
}

inline OutputCall textCall(GameFile font, Rgb colour, int x, int y, TextAlign align,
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

inline OutputCall sampleCall(GameFile sound, float gain) {
  OutputCall call;
  call.kind = OutputCall::sample;
  call.sound = sound;
  call.gain = gain;
  return call;
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of OutputCall. Without it a failure would show raw bytes.
inline void PrintTo(const OutputCall& call, std::ostream* out) {
  switch (call.kind) {
    case OutputCall::bitmap:
      *out << "bitmap " << catalogue[static_cast<int>(call.picture.file)].label << "["
           << call.picture.index << "] at (" << call.x << ", " << call.y << ")";
      break;
    case OutputCall::text:
      *out << "text \"" << call.words << "\" font " << catalogue[static_cast<int>(call.font)].label
           << " rgb(" << call.colour.r << ", " << call.colour.g << ", " << call.colour.b << ") at ("
           << call.x << ", " << call.y << ") "
           << (call.align == TextAlign::centre ? "centred" : "left-aligned");
      break;
    case OutputCall::sample:
      *out << "sample " << catalogue[static_cast<int>(call.sound)].label << " gain " << call.gain;
      break;
  }
}

// Records every call in order.
class RecordingOutput : public GameOutput {
 public:
  // Grows with each call and is not emptied here; a user who wants one step alone has to clear it
  // in between.
  std::vector<OutputCall> calls;

  void drawPicture(PictureName picture, int x, int y) override {
    calls.push_back(bitmapCall(picture, x, y));
  }
  void drawText(GameFile font, Rgb colour, int x, int y, TextAlign align,
                const std::string& words) override {
    // The words are copied into the record, so the caller's string may go away afterwards.
    calls.push_back(textCall(font, colour, x, y, align, words));
  }
  void playSound(GameFile sound, float gain) override { calls.push_back(sampleCall(sound, gain)); }
};
