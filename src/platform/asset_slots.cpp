#include "platform/asset_slots.h"

#include <vector>

namespace {

// The objects loaded for one entry: its pictures, its font or its sound.
struct Slot {
  std::vector<ALLEGRO_BITMAP*> pictures;
  ALLEGRO_FONT* font = nullptr;
  ALLEGRO_SAMPLE* sound = nullptr;
};

std::vector<Slot> makeSlots() {
  std::vector<Slot> slots(gameFileCount);
  for (const CatalogueEntry& entry : catalogue) {
    if (entry.kind == FileKind::picture) {
      slots[static_cast<int>(entry.name)].pictures.assign(fileCount(entry), nullptr);
    }
  }
  return slots;
}

Slot& slotOf(GameFile name) {
  static std::vector<Slot> slots = makeSlots();
  return slots[static_cast<int>(name)];
}

// What an unknown name or number reads and writes: never a loaded object.
template <typename T>
T*& emptySlot() {
  static T* empty;
  empty = nullptr;
  return empty;
}

}  // namespace

ALLEGRO_BITMAP*& pictureSlot(PictureName picture) {
  std::vector<ALLEGRO_BITMAP*>& pictures = slotOf(picture.file).pictures;
  if (picture.index < 0 || picture.index >= static_cast<int>(pictures.size())) {
    return emptySlot<ALLEGRO_BITMAP>();
  }
  return pictures[picture.index];
}

ALLEGRO_FONT*& fontSlot(GameFile font) { return slotOf(font).font; }

ALLEGRO_SAMPLE*& soundSlot(GameFile sound) { return slotOf(sound).sound; }

ALLEGRO_BITMAP* loadedPicture(PictureName picture) { return pictureSlot(picture); }

ALLEGRO_FONT* loadedFont(GameFile font) { return fontSlot(font); }

ALLEGRO_SAMPLE* loadedSound(GameFile sound) { return soundSlot(sound); }
