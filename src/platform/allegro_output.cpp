#include "platform/allegro_output.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

namespace {

int allegroAlignment(TextAlign align) {
  return align == TextAlign::centre ? ALLEGRO_ALIGN_CENTRE : ALLEGRO_ALIGN_LEFT;
}

}  // namespace

void AllegroOutput::drawBitmap(ALLEGRO_BITMAP* bitmap, int x, int y) {
  if (bitmap) al_draw_bitmap(bitmap, static_cast<float>(x), static_cast<float>(y), 0);
}

void AllegroOutput::drawText(ALLEGRO_FONT* font, Rgb colour, int x, int y, TextAlign align,
                             const std::string& text) {
  if (font) {
    al_draw_text(font, al_map_rgb(colour.r, colour.g, colour.b), static_cast<float>(x),
                 static_cast<float>(y), allegroAlignment(align), text.c_str());
  }
}

void AllegroOutput::playSample(ALLEGRO_SAMPLE* sample, float gain) {
  // When the one reserved voice is busy this fails and the effect is not heard.
  if (sample) al_play_sample(sample, gain, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, nullptr);
}
