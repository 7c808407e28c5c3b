// Prints the game's own tables as JSON, for the tests written in Python: the
// catalogue of files with what start-up says when a required one fails, the
// window's size, the timer's rate, the line the game says when Allegro's end
// hangs, the buttons' hit rectangles, the playfield's layers bottom up and
// where its fruits and result animations are drawn. The tests read these
// here instead of keeping copies.
#include <cstdio>
#include <iterator>
#include <string>

#include "app/load_failures.h"
#include "game/file_paths.h"
#include "game/playfield.h"
#include "layout/buttons.h"
#include "layout/catalogue.h"
#include "layout/geometry.h"
#include "layout/timer.h"
#include "platform/allegro_end.h"

namespace {

std::string quoted(const std::string& text) {
  std::string json = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '\n') {
      json += "\\n";
    } else {
      json += c;
    }
  }
  return json + "\"";
}

const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::picture:
      return "picture";
    case FileKind::font:
      return "font";
    case FileKind::sound:
      break;
  }
  return "sound";
}

const char* requiredName(Required required) {
  switch (required) {
    case Required::afterItsStage:
      return "afterItsStage";
    case Required::atOnce:
      return "atOnce";
    case Required::no:
      break;
  }
  return "no";
}

// The message and stream of a failed required file, or null.
std::string failureJson(const CatalogueEntry& entry) {
  if (entry.required == Required::no) return "null";
  const StartupFailure failure = failureOf(entry.stage);
  const char* stream = failure.stream == Stream::standardOutput ? "stdout" : "stderr";
  return "[" + quoted(failure.message) + ", " + quoted(stream) + "]";
}

void printEntry(const CatalogueEntry& entry, bool last) {
  std::string paths;
  for (int index = 0; index < fileCount(entry); ++index) {
    paths += (index ? ", " : "") + quoted(filePath(entry, index));
  }
  std::printf(
      "    {\"name\": %s, \"kind\": %s, \"paths\": [%s], \"fontSize\": %d, "
      "\"required\": %s, \"failure\": %s}%s\n",
      quoted(entry.label).c_str(), quoted(kindName(entry.kind)).c_str(), paths.c_str(),
      entry.fontSize, quoted(requiredName(entry.required)).c_str(), failureJson(entry).c_str(),
      last ? "" : ",");
}

void printButton(const char* name, const HitRect& r, bool last) {
  std::printf("    %s: [%d, %d, %d, %d]%s\n", quoted(name).c_str(), r.left, r.top, r.right,
              r.bottom, last ? "" : ",");
}

// Each column's x of a thing drawn in the columns.
std::string columnsJson(int (*x)(int)) {
  std::string json = "[";
  for (int column = 0; column < columnCount; ++column) {
    json += (column ? ", " : "") + std::to_string(x(column));
  }
  return json + "]";
}

std::string layersJson() {
  std::string json = "[";
  for (const char* label : playfieldLayerLabels) {
    json += (label == playfieldLayerLabels[0] ? "" : ", ") + quoted(label);
  }
  return json + "]";
}

void printPlayfield() {
  std::printf("  \"playfield\": {\"layers\": %s,\n", layersJson().c_str());
  std::printf("    \"fruitX\": %s, \"spawnY\": %d, \"landingY\": %d,\n",
              columnsJson(fruitX).c_str(), spawnY, landingY);
  std::printf("    \"resultAnimX\": %s, \"resultAnimY\": %d},\n", columnsJson(resultAnimX).c_str(),
              resultAnimY);
}

}  // namespace

int main() {
  std::printf("{\n  \"window\": [%d, %d],\n", windowWidth, windowHeight);
  std::printf("  \"timer\": {\"ticksPerSecond\": %d},\n", ticksPerSecond);
  std::printf("  \"allegroEndHung\": %s,\n", quoted(allegroEndHungMessage()).c_str());
  std::printf("  \"dataFolder\": %s,\n", quoted(dataFolder).c_str());
  printPlayfield();
  std::printf("  \"files\": [\n");
  for (int i = 0; i < gameFileCount; ++i) printEntry(catalogue[i], i == gameFileCount - 1);
  std::printf("  ],\n  \"buttons\": {\n");
  for (const NamedButton& button : namedButtons) {
    printButton(button.label, button.area, &button == std::end(namedButtons) - 1);
  }
  std::printf("  }\n}\n");
  return 0;
}
