#pragma once

#include <chrono>
#include <string>

// Allegro's OpenAL driver can wait for ever while it uninstalls: the thread
// of its voice signals that it has ended without taking the voice's lock, so
// a stop that begins to wait a moment late, as on a busy machine, never
// wakes. Past this bound the game ends without waiting for it.
constexpr std::chrono::seconds allegroEndBound{5};

// The line the game says when it ends past that bound, so that a hang is
// never mistaken for a clean end.
inline std::string allegroEndHungMessage() {
  return "al_uninstall_system did not end within " + std::to_string(allegroEndBound.count()) +
         " s\n";
}

// On the desktop (allegro_end_desktop.cpp), uninstalls Allegro, releasing all
// it holds, and so ends what the exit handlers of the libraries under it would
// otherwise meet. Should that hang, the process ends after allegroEndBound
// with status, its output flushed, once it has said so in one line on the
// standard error stream. In the browser (allegro_end_browser.cpp), silences
// the audio and leaves the rest to the page.
void endAllegro(int status);
