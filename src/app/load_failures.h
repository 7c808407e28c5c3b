#pragma once

// What start-up says when a required file of a stage failed to load, and on
// which stream.
#include "layout/catalogue.h"

enum class Stream { standardError, standardOutput };

struct StartupFailure {
  const char* message;
  Stream stream;
};

// Only the stages of fonts, pictures and sounds have required files.
constexpr StartupFailure failureOf(LoadStage stage) {
  switch (stage) {
    case LoadStage::fonts:
      return {"Could not load '" ZIMBRELLO_FONT_FILE "'.\n", Stream::standardError};
    case LoadStage::pictures:
      return {"failed to load image!\n", Stream::standardError};
    case LoadStage::sounds:
      return {"Audio clip sample not loaded!\n", Stream::standardOutput};
    case LoadStage::loadingScreen:
    case LoadStage::resultFrames:
      break;
  }
  return {nullptr, Stream::standardError};
}

// A file the table requires in a stage without a message would fail start-up
// without a word.
constexpr bool everyRequiredFileHasAMessage() {
  for (const CatalogueEntry& entry : catalogue) {
    if (entry.required != Required::no && !failureOf(entry.stage).message) return false;
  }
  return true;
}
static_assert(everyRequiredFileHasAMessage(), "a required file's stage has no start-up message");
