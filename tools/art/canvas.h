#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <map>
#include <string>

// How a line of text is painted: a vertical gradient fill, a dark outline and
// a soft drop shadow, so it reads on busy backgrounds.
struct TextStyle {
  float size;
  ALLEGRO_COLOR top;
  ALLEGRO_COLOR bottom;
  ALLEGRO_COLOR outline;
  float outlineWidth;
  float shadowOffset;
};

// A picture drawn at `supersample` times its size and box-filtered down when
// saved, since Allegro draws memory bitmaps without anti-aliasing. Drawing
// calls use the picture's own pixel units: the canvas scales them.
class Canvas {
 public:
  Canvas(int width, int height, int supersample, const std::string& fontPath);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // Makes this canvas the drawing target, in picture units.
  void select();
  // Line of text with its top at y; align is an ALLEGRO_ALIGN_* flag.
  void text(const TextStyle& style, float x, float y, int align, const std::string& line);
  float textWidth(float size, const std::string& line);
  // Makes the whole picture drawn so far more transparent.
  void fade(float opacity);
  // Writes the picture in the format that the path's extension names.
  void save(const std::string& path);

 private:
  ALLEGRO_FONT* font(float size);
  void drawGlyphs(ALLEGRO_FONT* font, ALLEGRO_COLOR color, float x, float y,
                  const std::string& line);
  void drawGradientGlyphs(const TextStyle& style, float x, float y, const std::string& line);
  ALLEGRO_BITMAP* downsampled();

  int width_;
  int height_;
  int scale_;
  std::string fontPath_;
  ALLEGRO_BITMAP* bitmap_;
  std::map<float, ALLEGRO_FONT*> fonts_;
};
