/*
 * Turns each request into one Allegro call: the name is looked up in the asset slots, and a null
 * object ends the request without drawing or playing.
 */
#include "platform/allegro_output.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include "platform/asset_slots.h"

namespace {

// With centre, x is the middle of the text; any other alignment makes it the left edge.
int allegroAlignment(TextAlign align) {
  return align == TextAlign::centre ? ALLEGRO_ALIGN_CENTRE : ALLEGRO_ALIGN_LEFT;
}

}  // namespace

void AllegroOutput::drawPicture(PictureName picture, int x, int y) {
  ALLEGRO_BITMAP* bitmap = loadedPicture(picture);
  // Draws on the current target bitmap, with x and y as the picture's top-left corner.
  if (bitmap) al_draw_bitmap(bitmap, static_cast<float>(x), static_cast<float>(y), 0);
}

void AllegroOutput::drawText(GameFile fontName, Rgb colour, int x, int y, TextAlign align,
                             const std::string& text) {
  ALLEGRO_FONT* font = loadedFont(fontName);
  if (font) {
    al_draw_text(font, al_map_rgb(colour.r, colour.g, colour.b), static_cast<float>(x),
                 static_cast<float>(y), allegroAlignment(align), text.c_str());
  }
}

void AllegroOutput::playSound(GameFile sound, float gain) {
  ALLEGRO_SAMPLE* sample = loadedSound(sound);
  // When the one reserved voice is busy this fails and the effect is not heard.
  if (sample) al_play_sample(sample, gain, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, nullptr);
}
