#pragma once

// Called while the game starts, after each file it loads. In the browser
// (start_up_pause_browser.cpp) the start runs on the page's one thread: it hands the page back to
// the browser for a moment, so that the page draws and answers between those steps rather than
// freezing until the menu. On the desktop (start_up_pause_desktop.cpp) the system draws the window
// and keeps its events meanwhile: the start goes straight on.
void pauseStartUp();
