// The yardstick of the benchmark: the least an Allegro program with the
// game's window can do. It opens the same 800 x 600 window, waits on a 60 Hz
// timer, draws one full-window picture per tick (the game's loading picture,
// from data/ in the working directory), flips and clears, until the window is
// asked to close.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>

namespace {

void runLoop(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_BITMAP* picture) {
  for (;;) {
    ALLEGRO_EVENT event;
    al_wait_for_event(queue, &event);
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) return;
    if (event.type != ALLEGRO_EVENT_TIMER) continue;
    al_draw_bitmap(picture, 0, 0, 0);
    al_flip_display();
    al_clear_to_color(al_map_rgb(0, 0, 0));
  }
}

}  // namespace

int main() {
  if (!al_init() || !al_init_image_addon()) return 1;
  ALLEGRO_DISPLAY* display = al_create_display(800, 600);
  if (!display) return 1;
  al_set_window_title(display, "Zimbrello");
  ALLEGRO_BITMAP* picture = al_load_bitmap("data/bitmaps/loading.jpg");
  if (!picture) {
    std::fputs("no data/bitmaps/loading.jpg\n", stderr);
    return 1;
  }
  ALLEGRO_TIMER* timer = al_create_timer(1.0 / 60);
  ALLEGRO_EVENT_QUEUE* queue = al_create_event_queue();
  al_register_event_source(queue, al_get_timer_event_source(timer));
  al_register_event_source(queue, al_get_display_event_source(display));
  al_start_timer(timer);
  runLoop(queue, picture);
  al_destroy_event_queue(queue);
  al_destroy_timer(timer);
  al_destroy_display(display);
  return 0;
}
