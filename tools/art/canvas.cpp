/*
 * Draws text and shapes on a bitmap several times larger than the picture, then averages it down
 * when the picture is saved. The constructor clears that bitmap and makes it the drawing target;
 * save() shrinks it into a temporary bitmap and writes that. Transforms belong to the target
 * bitmap in Allegro, so a change of target comes before useScale(). Pixels on the big bitmap stay
 * premultiplied by alpha until downsampled() divides it out again. Fonts are loaded on first use
 * and live as long as the canvas.
 */
#include "canvas.h"

#include <allegro5/allegro_ttf.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

ALLEGRO_COLOR mixColor(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float t) {
  return al_map_rgba_f(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                       a.a + (b.a - a.a) * t);
}

ALLEGRO_BITMAP* createBitmap(int width, int height) {
  ALLEGRO_BITMAP* bitmap = al_create_bitmap(width, height);
  if (!bitmap) throw std::runtime_error("cannot create a bitmap");
  return bitmap;
}

// Replaces the current target's transform outright, so scales never pile up over repeated calls.
void useScale(float scale) {
  ALLEGRO_TRANSFORM transform;
  al_identity_transform(&transform);
  al_scale_transform(&transform, scale, scale);
  al_use_transform(&transform);
}

}  // namespace

Canvas::Canvas(int width, int height, int supersample, const std::string& fontPath)
    : width_(width),
      height_(height),
      scale_(supersample),
      fontPath_(fontPath),
      bitmap_(createBitmap(width * supersample, height * supersample)) {
  // A new bitmap has undefined contents, so it is cleared to transparent before anything is drawn.
  select();
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
}

Canvas::~Canvas() {
  for (auto& entry : fonts_) al_destroy_font(entry.second);
  al_destroy_bitmap(bitmap_);
}

void Canvas::select() {
  al_set_target_bitmap(bitmap_);
  useScale(static_cast<float>(scale_));
}

// The cache keeps ownership of the returned font, so callers must not destroy it. Sizes are
// rounded to whole pixels after scaling: 20.5 at supersample 4 loads an 82-pixel font.
ALLEGRO_FONT* Canvas::font(float size) {
  auto found = fonts_.find(size);
  if (found != fonts_.end()) return found->second;
  ALLEGRO_FONT* loaded =
      al_load_ttf_font(fontPath_.c_str(), static_cast<int>(std::lround(size * scale_)), 0);
  if (!loaded) throw std::runtime_error("cannot load the font " + fontPath_);
  fonts_[size] = loaded;
  return loaded;
}

float Canvas::textWidth(float size, const std::string& line) {
  // The font measures in supersampled pixels, so the division brings the width back to picture
  // units.
  return static_cast<float>(al_get_text_width(font(size), line.c_str())) / scale_;
}

// Glyphs are drawn without the scale transform (the font is already loaded at
// the supersampled size); x and y are in supersampled pixels.
void Canvas::drawGlyphs(ALLEGRO_FONT* font, ALLEGRO_COLOR color, float x, float y,
                        const std::string& line) {
  al_draw_text(font, color, x, y, ALLEGRO_ALIGN_LEFT, line.c_str());
}

// The fill is drawn white on a layer whose rows are then tinted from the top
// colour to the bottom one.
void Canvas::drawGradientGlyphs(const TextStyle& style, float x, float y, const std::string& line) {
  // Expects the canvas transform to be at scale 1, as text() leaves it, because the layer is
  // already at full supersampled size. The extra width leaves room for glyphs that reach past
  // their advance.
  ALLEGRO_FONT* face = font(style.size);
  int layerWidth = al_get_text_width(face, line.c_str()) + 4 * scale_;
  int layerHeight = al_get_font_line_height(face);
  ALLEGRO_BITMAP* layer = createBitmap(layerWidth, layerHeight);
  al_set_target_bitmap(layer);
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  drawGlyphs(face, al_map_rgb(255, 255, 255), 0, 0, line);
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap(layer, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
  for (int row = 0; row < layerHeight; ++row) {
    // Runs from 0 on the first row to 1 on the last, so both end colours are reached.
    ALLEGRO_COLOR tint = mixColor(style.top, style.bottom, row / float(layerHeight - 1));
    auto* pixel = static_cast<std::uint8_t*>(region->data) + row * region->pitch;
    for (int column = 0; column < layerWidth; ++column, pixel += 4) {
      // The alpha byte holds the glyph's coverage and is kept, while the colour bytes become tint
      // times alpha to stay premultiplied: a tint of 0.5 at alpha 200 gives 100.
      float alpha = pixel[3];
      pixel[0] = static_cast<std::uint8_t>(std::lround(tint.r * alpha));
      pixel[1] = static_cast<std::uint8_t>(std::lround(tint.g * alpha));
      pixel[2] = static_cast<std::uint8_t>(std::lround(tint.b * alpha));
    }
  }
  al_unlock_bitmap(layer);
  al_set_target_bitmap(bitmap_);
  al_draw_bitmap(layer, x, y, 0);
  al_destroy_bitmap(layer);
}

void Canvas::text(const TextStyle& style, float x, float y, int align, const std::string& line) {
  ALLEGRO_FONT* face = font(style.size);
  float width = static_cast<float>(al_get_text_width(face, line.c_str()));
  // With x 100, supersample 4 and a text 120 pixels wide, left is 400, or 340 when centred and 280
  // when right-aligned.
  float left = x * scale_;
  if (align == ALLEGRO_ALIGN_CENTRE) left -= width / 2;
  if (align == ALLEGRO_ALIGN_RIGHT) left -= width;
  float top = y * scale_;
  al_set_target_bitmap(bitmap_);
  useScale(1);
  // A ring of offset copies makes the outline; the same ring, shifted and
  // translucent, makes the shadow.
  const int ringSteps = 24;
  float radius = style.outlineWidth * scale_;
  float shadow = style.shadowOffset * scale_;
  ALLEGRO_COLOR shadowColor = al_map_rgba_f(0, 0, 0, 0.1f);
  // Pass 0 lays the shadow and pass 1 the outline over it; the gradient fill follows last. Without
  // an outline width there is no ring to copy, so the shadow is skipped too.
  for (int pass = 0; pass < 2; ++pass) {
    float shift = pass == 0 ? shadow : 0;
    if ((pass == 0 && shadow <= 0) || radius <= 0) continue;
    for (int step = 0; step < ringSteps; ++step) {
      float angle = 2 * ALLEGRO_PI * step / ringSteps;
      // The inner ring at half the radius fills the gap that a wide outline would leave beside
      // thin strokes.
      for (float r : {radius, radius * 0.5f}) {
        drawGlyphs(face, pass == 0 ? shadowColor : style.outline,
                   left + shift + r * std::cos(angle), top + shift + r * std::sin(angle), line);
      }
    }
  }
  drawGradientGlyphs(style, left, top, line);
  // Puts back the picture-unit scale that later shape drawing relies on.
  select();
}

void Canvas::fade(float opacity) {
  if (opacity >= 1) return;
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap(bitmap_, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
  for (int row = 0; row < height_ * scale_; ++row) {
    auto* pixel = static_cast<std::uint8_t*>(region->data) + row * region->pitch;
    for (int byte = 0; byte < width_ * scale_ * 4; ++byte) {
      // Colour and alpha shrink together, since scaling alpha alone would break the premultiplied
      // form.
      pixel[byte] = static_cast<std::uint8_t>(std::lround(pixel[byte] * opacity));
    }
  }
  al_unlock_bitmap(bitmap_);
}

// Box filter over the supersampled pixels; colours are averaged premultiplied
// and stored straight, as PNG expects.
ALLEGRO_BITMAP* Canvas::downsampled() {
  // The caller owns the result and must destroy it.
  ALLEGRO_BITMAP* result = createBitmap(width_, height_);
  ALLEGRO_LOCKED_REGION* source =
      al_lock_bitmap(bitmap_, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  ALLEGRO_LOCKED_REGION* target =
      al_lock_bitmap(result, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
  for (int y = 0; y < height_; ++y) {
    auto* out = static_cast<std::uint8_t*>(target->data) + y * target->pitch;
    for (int x = 0; x < width_; ++x, out += 4) {
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < scale_; ++dy) {
        const auto* in =
            static_cast<const std::uint8_t*>(source->data) + (y * scale_ + dy) * source->pitch;
        in += x * scale_ * 4;
        for (int dx = 0; dx < scale_ * 4; ++dx) sum[dx % 4] += in[dx];
      }
      // At supersample 2, two opaque red pixels and two clear ones sum to 510 in both red and
      // alpha. Red comes out as 255 and alpha as 128, so the edge stays pure red instead of
      // darkening. The added halves round to nearest, and a block with no alpha becomes 0 to avoid
      // dividing by zero.
      std::uint32_t count = scale_ * scale_;
      for (int channel = 0; channel < 3; ++channel) {
        out[channel] =
            sum[3] == 0 ? 0 : static_cast<std::uint8_t>((sum[channel] * 255 + sum[3] / 2) / sum[3]);
      }
      out[3] = static_cast<std::uint8_t>((sum[3] + count / 2) / count);
    }
  }
  al_unlock_bitmap(result);
  al_unlock_bitmap(bitmap_);
  return result;
}

void Canvas::save(const std::string& path) {
  ALLEGRO_BITMAP* small = downsampled();
  bool saved = al_save_bitmap(path.c_str(), small);
  // Freed before the result is checked, so a failed write does not leak it.
  al_destroy_bitmap(small);
  if (!saved) throw std::runtime_error("cannot write " + path);
}
