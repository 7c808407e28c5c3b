#pragma once

// The steps of the game's start-up and shutdown on Allegro, each named for
// what it does; main calls them in their order and says what failed. A step
// that answers a bool answers false when it failed.

bool startAllegro();
bool startImageAddon();
// The 800 x 600 window, with Allegro's default settings.
bool openWindow();
void setWindowTitle(const char* title);
// The loading picture, drawn into the back buffer (it is shown at the first
// flip, once everything is loaded), and the window's icon.
void showLoadingPicture();
bool installMouse();
void startFontAddons();
bool installAudio();
bool startAudioCodecs();
// The one voice that the sound effects share; the music has its own.
bool reserveEffectVoice();
bool installKeyboard();
// Flips what start-up drew, then clears to black.
void showFirstFrame();
// The 60 Hz timer, started, and the queue of its ticks, the keyboard's and
// the window's events.
void startEventQueue();

// After a failure with the window open: closes it.
void closeWindow();
// The end of a run: destroys the queue, the timer, the window and the sounds.
void shutDown();
