// A helper of the tests, preloaded into the game with LD_PRELOAD: every call
// that the game itself makes to Allegro is written, in its order, one line a
// call, to the file that CALL_LOG names: the function's name and what tells
// the call apart (its numbers, its texts, the picture, font or sound by the
// file it was loaded from, the event that a wait took). Allegro's calls to
// itself are not written. The game is not changed.
//
// Pictures are named by their file ("data/bitmaps/menu.jpg"), a bitmap the
// game made by "created", the window's back buffer by "backbuffer"; fonts by
// their file and size ("data/KOMIKAX_.ttf@28"); colours as four channel
// values, 0 to 255; the event sources by what they are the events of.
#define _GNU_SOURCE
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/auxv.h>
#include <unistd.h>

// The real function, looked up past this library at its first call. Through
// a data pointer: ISO C has no cast from dlsym's result to a function.
#define REAL(name)               \
  static __typeof__(name) *real; \
  if (!real) *(void **)&real = dlsym(RTLD_NEXT, #name)

// The base address of the object that holds the code at address.
static const void *objectBase(const void *address) {
  // dladdr finds the loaded object whose mapping covers the address. When it finds none it returns
  // 0, and the base is reported as NULL.
  Dl_info info;
  return dladdr(address, &info) ? info.dli_fbase : NULL;
}

// Whether the call came from the game's program itself rather than from
// Allegro (an addon calling the core, the core calling itself, which it may
// do by a jump that leaves this library as the caller) or from the C library
// (the shutdown that Allegro registers to run at exit).
static int isGameCall(const void *caller) {
  // The program's own base is found once and kept. AT_PHDR gives the address of the main program's
  // headers, which lie inside its mapping, so the base that dladdr finds for them is the one that
  // it finds for the game's code.
  static const void *programBase;
  if (!programBase) programBase = objectBase((const void *)getauxval(AT_PHDR));
  // The first test matters when the program's base could not be found: without it, a caller with
  // no known object would give NULL on both sides and count as the game.
  return programBase && objectBase(caller) == programBase;
}

// Opens the log at the first use and keeps the descriptor for the rest of the run.
static int logFile(void) {
  // -2 means not tried yet, -1 means there is no log. Keeping them apart stops a missing CALL_LOG
  // or a failed open from being tried again at each call.
  static int file = -2;
  if (file == -2) {
    const char *path = getenv("CALL_LOG");
    // O_APPEND without O_TRUNC adds to what the file already holds, so a fresh log needs a fresh
    // file. O_CLOEXEC keeps the descriptor out of programs that the game may execute.
    file = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }
  return file;
}

// One line, written at once, so that a test reading the file while the game
// runs sees every call made so far.
static void writeLine(const void *caller, const char *format, ...) {
  // The caller is checked first, so the log is not even opened until the game's own code makes a
  // logged call.
  if (!isGameCall(caller) || logFile() < 0) return;
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  // One byte less than the buffer is offered, which leaves room for the newline. The result is the
  // length the whole text would have had, not the length stored.
  int length = vsnprintf(line, sizeof line - 1, format, arguments);
  va_end(arguments);
  if (length < 0) return;
  // A long line is cut, not split. For a text of 600 characters, vsnprintf stores 510 and a
  // terminator but returns 600; length becomes 510, the newline replaces the terminator at index
  // 510, and 511 bytes are written.
  if (length > (int)sizeof line - 2) length = (int)sizeof line - 2;
  line[length++] = '\n';
  // A failed write loses the line and nothing else: the game's call goes on as usual.
  if (write(logFile(), line, (size_t)length) < 0) return;
}

// Must be expanded in the body of the replacing function itself. There, return address 0 is the
// place that called the Allegro function; from a helper it would be a place in this library, and
// isGameCall would turn the line down.
#define LOG(...) writeLine(__builtin_return_address(0), __VA_ARGS__)

// --- names of the objects the game holds ----------------------------------

enum { namesKept = 1024 };
// Maps an object's address to the name its lines show. Entries are not removed when an object is
// destroyed; they stay until the same address is named again.
static struct {
  const void *object;
  char name[96];
} names[namesKept];

// Gives the object a name, replacing the one it had. The replacing functions call this whoever
// their caller is, so objects that Allegro makes through them are named as well, though no line is
// written for them.
static void setName(const void *object, const char *format, ...) {
  if (!object) return;
  // The slot to write: the object's own if it has one, otherwise the first empty one. The search
  // goes on past an empty slot until it is known that the address has no entry, so that an address
  // never gets two.
  int free = -1;
  for (int i = 0; i < namesKept; ++i) {
    if (names[i].object == object) {
      free = i;
      break;
    }
    if (free < 0 && !names[i].object) free = i;
  }
  // With the table full a new object goes unnamed, and nameOf calls it "unknown".
  if (free < 0) return;
  names[free].object = object;
  va_list arguments;
  va_start(arguments, format);
  // Names longer than 95 characters are cut to fit.
  vsnprintf(names[free].name, sizeof names[free].name, format, arguments);
  va_end(arguments);
}

// Compares addresses only and never reads the object, so it works for one that is already
// destroyed. "null" means that the game passed a null pointer, "unknown" that the object was not
// named by any function here or found no slot.
static const char *nameOf(const void *object) {
  if (!object) return "null";
  for (int i = 0; i < namesKept; ++i) {
    if (names[i].object == object) return names[i].name;
  }
  return "unknown";
}

static int channel(float value) { return (int)lroundf(value * 255.0f); }

// Expands to four int arguments, so the format needs four %d for it. The colour expression is
// evaluated four times and should be a plain variable.
#define RGBA(c) channel((c).r), channel((c).g), channel((c).b), channel((c).a)

static const char *eventName(const ALLEGRO_EVENT *event) {
  // Holds the name of a type not listed below. The next such event overwrites it, so the result
  // has to be used before the function is called again.
  static char other[32];
  switch (event->type) {
    case ALLEGRO_EVENT_TIMER:
      return "timer";
    case ALLEGRO_EVENT_KEY_DOWN:
      return "key_down";
    case ALLEGRO_EVENT_KEY_UP:
      return "key_up";
    case ALLEGRO_EVENT_KEY_CHAR:
      // Allegro sends this event for the first press and again while the key is held; the repeat
      // flag tells the two apart.
      return event->keyboard.repeat ? "key_repeat" : "key_char";
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
      return "display_close";
    default:
      snprintf(other, sizeof other, "event_%u", event->type);
      return other;
  }
}

// --- start-up and shutdown --------------------------------------------------

bool al_install_system(int version, int (*atexitFunction)(void (*)(void))) {
  REAL(al_install_system);
  const bool result = real(version, atexitFunction);
  LOG("al_install_system");
  return result;
}

void al_uninstall_system(void) {
  REAL(al_uninstall_system);
  // Written before the real call, so the line is there even if the shutdown hangs or crashes. The
  // destroy functions below keep the same order.
  LOG("al_uninstall_system");
  real();
}

bool al_init_image_addon(void) {
  REAL(al_init_image_addon);
  const bool result = real();
  LOG("al_init_image_addon");
  return result;
}

ALLEGRO_DISPLAY *al_create_display(int width, int height) {
  REAL(al_create_display);
  ALLEGRO_DISPLAY *display = real(width, height);
  setName(display, "display");
  LOG("al_create_display %d %d", width, height);
  return display;
}

void al_set_window_title(ALLEGRO_DISPLAY *display, const char *title) {
  REAL(al_set_window_title);
  real(display, title);
  LOG("al_set_window_title %s %s", nameOf(display), title);
}

void al_set_display_icon(ALLEGRO_DISPLAY *display, ALLEGRO_BITMAP *icon) {
  REAL(al_set_display_icon);
  real(display, icon);
  LOG("al_set_display_icon %s %s", nameOf(display), nameOf(icon));
}

bool al_install_mouse(void) {
  REAL(al_install_mouse);
  const bool result = real();
  LOG("al_install_mouse");
  return result;
}

bool al_init_font_addon(void) {
  REAL(al_init_font_addon);
  const bool result = real();
  LOG("al_init_font_addon");
  return result;
}

bool al_init_ttf_addon(void) {
  REAL(al_init_ttf_addon);
  const bool result = real();
  LOG("al_init_ttf_addon");
  return result;
}

bool al_install_audio(void) {
  REAL(al_install_audio);
  const bool result = real();
  LOG("al_install_audio");
  return result;
}

bool al_init_acodec_addon(void) {
  REAL(al_init_acodec_addon);
  const bool result = real();
  LOG("al_init_acodec_addon");
  return result;
}

bool al_reserve_samples(int count) {
  REAL(al_reserve_samples);
  const bool result = real(count);
  LOG("al_reserve_samples %d", count);
  return result;
}

bool al_install_keyboard(void) {
  REAL(al_install_keyboard);
  const bool result = real();
  LOG("al_install_keyboard");
  return result;
}

ALLEGRO_TIMER *al_create_timer(double period) {
  REAL(al_create_timer);
  ALLEGRO_TIMER *timer = real(period);
  setName(timer, "timer");
  // Seventeen significant digits identify a double exactly, so a test can compare the period
  // without a tolerance. A period of 0.1 is written as 0.10000000000000001.
  LOG("al_create_timer %.17g", period);
  return timer;
}

void al_start_timer(ALLEGRO_TIMER *timer) {
  REAL(al_start_timer);
  real(timer);
  LOG("al_start_timer %s", nameOf(timer));
}

void al_destroy_timer(ALLEGRO_TIMER *timer) {
  REAL(al_destroy_timer);
  LOG("al_destroy_timer %s", nameOf(timer));
  real(timer);
}

ALLEGRO_EVENT_QUEUE *al_create_event_queue(void) {
  REAL(al_create_event_queue);
  ALLEGRO_EVENT_QUEUE *queue = real();
  setName(queue, "queue");
  LOG("al_create_event_queue");
  return queue;
}

void al_destroy_event_queue(ALLEGRO_EVENT_QUEUE *queue) {
  REAL(al_destroy_event_queue);
  LOG("al_destroy_event_queue %s", nameOf(queue));
  real(queue);
}

ALLEGRO_EVENT_SOURCE *al_get_timer_event_source(ALLEGRO_TIMER *timer) {
  REAL(al_get_timer_event_source);
  ALLEGRO_EVENT_SOURCE *source = real(timer);
  // The source gets the same name as the timer, so a registration reads "queue timer". Were both
  // at one address, the shared table entry would still be right for each.
  setName(source, "timer");
  LOG("al_get_timer_event_source %s", nameOf(timer));
  return source;
}

ALLEGRO_EVENT_SOURCE *al_get_keyboard_event_source(void) {
  REAL(al_get_keyboard_event_source);
  ALLEGRO_EVENT_SOURCE *source = real();
  setName(source, "keyboard");
  LOG("al_get_keyboard_event_source");
  return source;
}

ALLEGRO_EVENT_SOURCE *al_get_display_event_source(ALLEGRO_DISPLAY *display) {
  REAL(al_get_display_event_source);
  ALLEGRO_EVENT_SOURCE *source = real(display);
  setName(source, "display");
  LOG("al_get_display_event_source %s", nameOf(display));
  return source;
}

void al_register_event_source(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT_SOURCE *source) {
  REAL(al_register_event_source);
  real(queue, source);
  LOG("al_register_event_source %s %s", nameOf(queue), nameOf(source));
}

void al_destroy_display(ALLEGRO_DISPLAY *display) {
  REAL(al_destroy_display);
  LOG("al_destroy_display %s", nameOf(display));
  real(display);
}

// --- files --------------------------------------------------------------------

ALLEGRO_BITMAP *al_load_bitmap(const char *path) {
  REAL(al_load_bitmap);
  ALLEGRO_BITMAP *bitmap = real(path);
  // Replaces any earlier name at this address, such as "created" if the library made the bitmap
  // through al_create_bitmap below. The path goes through "%s" so that a percent sign in it is not
  // read as a format. A failed load gives null, which setName ignores, while the line is still
  // written.
  setName(bitmap, "%s", path);
  LOG("al_load_bitmap %s", path);
  return bitmap;
}

ALLEGRO_FONT *al_load_ttf_font(const char *path, int size, int flags) {
  REAL(al_load_ttf_font);
  ALLEGRO_FONT *font = real(path, size, flags);
  // The flags are not in the name: two fonts of one file and size with different flags are told
  // apart only by their load lines.
  setName(font, "%s@%d", path, size);
  LOG("al_load_ttf_font %s %d %d", path, size, flags);
  return font;
}

bool al_get_glyph_dimensions(const ALLEGRO_FONT *font, int codepoint, int *x, int *y, int *width,
                             int *height) {
  REAL(al_get_glyph_dimensions);
  const bool result = real(font, codepoint, x, y, width, height);
  // Only the question is written; the measurements that come back are not.
  LOG("al_get_glyph_dimensions %s %d", nameOf(font), codepoint);
  return result;
}

ALLEGRO_SAMPLE *al_load_sample(const char *path) {
  REAL(al_load_sample);
  ALLEGRO_SAMPLE *sample = real(path);
  setName(sample, "%s", path);
  LOG("al_load_sample %s", path);
  return sample;
}

unsigned int al_get_sample_length(const ALLEGRO_SAMPLE *sample) {
  REAL(al_get_sample_length);
  const unsigned int length = real(sample);
  LOG("al_get_sample_length %s", nameOf(sample));
  return length;
}

void al_destroy_sample(ALLEGRO_SAMPLE *sample) {
  REAL(al_destroy_sample);
  LOG("al_destroy_sample %s", nameOf(sample));
  real(sample);
}

// --- the steps ----------------------------------------------------------------

void al_wait_for_event(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT *event) {
  REAL(al_wait_for_event);
  real(queue, event);
  // The real call has filled the event by now; before it there was nothing to name. For a timer
  // the tick's count is added, so a test can see which tick each step took. A null event writes no
  // line.
  if (event && event->type == ALLEGRO_EVENT_TIMER) {
    LOG("al_wait_for_event %s %lld", eventName(event), (long long)event->timer.count);
  } else if (event) {
    LOG("al_wait_for_event %s", eventName(event));
  }
}

int64_t al_get_timer_count(const ALLEGRO_TIMER *timer) {
  REAL(al_get_timer_count);
  const int64_t count = real(timer);
  // The value read is written because the game may act on it, and it cannot be worked out from the
  // arguments.
  LOG("al_get_timer_count %lld", (long long)count);
  return count;
}

double al_get_time(void) {
  REAL(al_get_time);
  const double now = real();
  // The time itself is left out, as it differs from run to run.
  LOG("al_get_time");
  return now;
}

void al_get_mouse_state(ALLEGRO_MOUSE_STATE *state) {
  REAL(al_get_mouse_state);
  real(state);
  // Read after the real call has filled the state. The buttons are a bit mask: 1 is the left
  // button alone, 3 the left and right together.
  LOG("al_get_mouse_state %d %d %d", state->x, state->y, state->buttons);
}

void al_flip_display(void) {
  REAL(al_flip_display);
  real();
  LOG("al_flip_display");
}

ALLEGRO_COLOR al_map_rgb(unsigned char r, unsigned char g, unsigned char b) {
  REAL(al_map_rgb);
  const ALLEGRO_COLOR colour = real(r, g, b);
  LOG("al_map_rgb %d %d %d", r, g, b);
  return colour;
}

ALLEGRO_COLOR al_map_rgba(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  REAL(al_map_rgba);
  const ALLEGRO_COLOR colour = real(r, g, b, a);
  LOG("al_map_rgba %d %d %d %d", r, g, b, a);
  return colour;
}

void al_clear_to_color(ALLEGRO_COLOR colour) {
  REAL(al_clear_to_color);
  real(colour);
  LOG("al_clear_to_color %d %d %d %d", RGBA(colour));
}

void al_draw_bitmap(ALLEGRO_BITMAP *bitmap, float x, float y, int flags) {
  REAL(al_draw_bitmap);
  real(bitmap, x, y, flags);
  // %g drops needless zeros: 170.0 is written as 170 and 12.5 as 12.5. The line does not name the
  // bitmap drawn on; that follows from the last al_set_target line before it.
  LOG("al_draw_bitmap %s %g %g %d", nameOf(bitmap), x, y, flags);
}

void al_draw_tinted_bitmap(ALLEGRO_BITMAP *bitmap, ALLEGRO_COLOR tint, float x, float y,
                           int flags) {
  REAL(al_draw_tinted_bitmap);
  real(bitmap, tint, x, y, flags);
  LOG("al_draw_tinted_bitmap %s %d %d %d %d %g %g %d", nameOf(bitmap), RGBA(tint), x, y, flags);
}

void al_draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int flags,
                  const char *text) {
  REAL(al_draw_text);
  real(font, colour, x, y, flags, text);
  // The text comes last because it may contain spaces; a reader can take everything after the
  // flags as the text.
  LOG("al_draw_text %s %d %d %d %d %g %g %d %s", nameOf(font), RGBA(colour), x, y, flags, text);
}

ALLEGRO_BITMAP *al_create_bitmap(int width, int height) {
  REAL(al_create_bitmap);
  ALLEGRO_BITMAP *bitmap = real(width, height);
  // Every bitmap made this way has the same name, so the lines alone do not tell two of them
  // apart.
  setName(bitmap, "created");
  LOG("al_create_bitmap %d %d", width, height);
  return bitmap;
}

void al_destroy_bitmap(ALLEGRO_BITMAP *bitmap) {
  REAL(al_destroy_bitmap);
  // The address keeps its name after this. If a later object is given the same address by one of
  // the functions here, setName overwrites the old entry.
  LOG("al_destroy_bitmap %s", nameOf(bitmap));
  real(bitmap);
}

ALLEGRO_BITMAP *al_get_backbuffer(ALLEGRO_DISPLAY *display) {
  REAL(al_get_backbuffer);
  ALLEGRO_BITMAP *backBuffer = real(display);
  setName(backBuffer, "backbuffer");
  LOG("al_get_backbuffer %s", nameOf(display));
  return backBuffer;
}

void al_set_target_bitmap(ALLEGRO_BITMAP *bitmap) {
  REAL(al_set_target_bitmap);
  real(bitmap);
  LOG("al_set_target_bitmap %s", nameOf(bitmap));
}

void al_set_target_backbuffer(ALLEGRO_DISPLAY *display) {
  REAL(al_set_target_backbuffer);
  real(display);
  LOG("al_set_target_backbuffer %s", nameOf(display));
}

// --- sounds -------------------------------------------------------------------

bool al_play_sample(ALLEGRO_SAMPLE *sample, float gain, float pan, float speed,
                    ALLEGRO_PLAYMODE mode, ALLEGRO_SAMPLE_ID *id) {
  REAL(al_play_sample);
  const bool result = real(sample, gain, pan, speed, mode, id);
  // The id is where Allegro stores which playing sound this is, so only whether the game asked for
  // it is written, not an address that would vary. The pan may be -1000, Allegro's value for no
  // panning.
  LOG("al_play_sample %s %g %g %g %d %s", nameOf(sample), gain, pan, speed, (int)mode,
      id ? "id" : "null");
  return result;
}

ALLEGRO_SAMPLE_INSTANCE *al_create_sample_instance(ALLEGRO_SAMPLE *sample) {
  REAL(al_create_sample_instance);
  ALLEGRO_SAMPLE_INSTANCE *instance = real(sample);
  // All instances share this name; only the line of their creation tells which sample they play.
  setName(instance, "instance");
  LOG("al_create_sample_instance %s", nameOf(sample));
  return instance;
}

bool al_set_sample_instance_playmode(ALLEGRO_SAMPLE_INSTANCE *instance, ALLEGRO_PLAYMODE mode) {
  REAL(al_set_sample_instance_playmode);
  const bool result = real(instance, mode);
  LOG("al_set_sample_instance_playmode %s %d", nameOf(instance), (int)mode);
  return result;
}

ALLEGRO_MIXER *al_get_default_mixer(void) {
  REAL(al_get_default_mixer);
  ALLEGRO_MIXER *mixer = real();
  setName(mixer, "default_mixer");
  LOG("al_get_default_mixer");
  return mixer;
}

bool al_attach_sample_instance_to_mixer(ALLEGRO_SAMPLE_INSTANCE *instance, ALLEGRO_MIXER *mixer) {
  REAL(al_attach_sample_instance_to_mixer);
  const bool result = real(instance, mixer);
  LOG("al_attach_sample_instance_to_mixer %s %s", nameOf(instance), nameOf(mixer));
  return result;
}

bool al_play_sample_instance(ALLEGRO_SAMPLE_INSTANCE *instance) {
  REAL(al_play_sample_instance);
  const bool result = real(instance);
  LOG("al_play_sample_instance %s", nameOf(instance));
  return result;
}

void al_destroy_sample_instance(ALLEGRO_SAMPLE_INSTANCE *instance) {
  // As with the other destroy calls, the line comes first and the object goes after it.
  REAL(al_destroy_sample_instance);
  LOG("al_destroy_sample_instance %s", nameOf(instance));
  real(instance);
}
