#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/load_failures.h"
#include "layout/geometry.h"
#include "platform/allegro_end.h"
#include "platform/assets.h"
#include "platform/start_up.h"
#include "screens/screen_sequence.h"

namespace {

constexpr int startupFailed = -1;

int fail(const char* message) {
  std::fputs(message, stderr);
  return startupFailed;
}

// Once the window is open, a start-up failure releases, before it returns,
// everything Allegro holds: the display, pictures, fonts, samples and the
// drivers. Left to Allegro's exit handler, the display would be destroyed after
// the graphics driver's own exit handlers had freed memory that it reads.
void releaseStartup() {
  closeWindow();
  endAllegro(startupFailed);
}

int failWithWindowOpen(const char* message) {
  const int status = fail(message);
  releaseStartup();
  return status;
}

// The message of a required file of the stage that failed, on its stream.
int failWithWindowOpen(LoadStage stage) {
  const StartupFailure failure = failureOf(stage);
  std::fputs(failure.message, failure.stream == Stream::standardOutput ? stdout : stderr);
  releaseStartup();
  return startupFailed;
}

}  // namespace

int main() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Registers Allegro's own shutdown to run at exit, for a failure before the
  // window opens; once it is open, endAllegro runs that shutdown itself.
  if (!startAllegro()) return fail("failed to initialize allegro!\n");
  if (!startImageAddon()) return fail("failed to init image addon!\n");
  if (!openWindow()) return fail("failed to create display!\n");
  setWindowTitle(windowTitle);
  showLoadingPicture();
  if (!installMouse()) return failWithWindowOpen("Error installing mouse.\n");
  startFontAddons();
  if (!installAudio()) return failWithWindowOpen("failed to initialize audio!\n");
  if (!startAudioCodecs()) return failWithWindowOpen("failed to initialize audio codecs!\n");
  if (!reserveEffectVoice()) return failWithWindowOpen("failed to reserve samples!\n");
  if (!loadStage(LoadStage::fonts)) return failWithWindowOpen(LoadStage::fonts);
  if (!installKeyboard()) return failWithWindowOpen("failed to initialize the keyboard!\n");
  if (!loadStage(LoadStage::pictures)) return failWithWindowOpen(LoadStage::pictures);
  loadStage(LoadStage::resultFrames);
  if (!loadStage(LoadStage::sounds)) return failWithWindowOpen(LoadStage::sounds);
  showFirstFrame();
  startEventQueue();
  runScreenSequence();
  shutDown();
  endAllegro(0);
  return 0;
}
