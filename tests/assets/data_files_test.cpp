// Checks of the game's pictures, font and sounds under data/: every file of
// the catalogue decodes, and the pictures fit the fixed places and hit
// rectangles at which the game draws and tests them.
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/file_paths.h"
#include "layout/buttons.h"
#include "layout/catalogue.h"
#include "layout/geometry.h"

namespace {

const std::string dataDir = ASSET_DATA_DIR;

// A picture loaded as a memory bitmap and locked for fast pixel reads.
class Picture {
 public:
  explicit Picture(const std::string& relativePath)
      : bitmap_(al_load_bitmap((dataDir + "/" + relativePath).c_str()), al_destroy_bitmap) {
    if (bitmap_) al_lock_bitmap(bitmap_.get(), ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
  }
  ~Picture() {
    if (bitmap_) al_unlock_bitmap(bitmap_.get());
  }
  bool loaded() const { return bitmap_ != nullptr; }
  int width() const { return al_get_bitmap_width(bitmap_.get()); }
  int height() const { return al_get_bitmap_height(bitmap_.get()); }
  ALLEGRO_COLOR at(int x, int y) const { return al_get_pixel(bitmap_.get(), x, y); }

  // Mean of |difference| over the colour channels (premultiplied) and alpha.
  double meanDifference(const Picture& other) const {
    double sum = 0;
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        ALLEGRO_COLOR a = at(x, y), b = other.at(x, y);
        sum += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) +
               std::fabs(a.a - b.a);
      }
    }
    return sum / (4.0 * width() * height());
  }

 private:
  std::unique_ptr<ALLEGRO_BITMAP, void (*)(ALLEGRO_BITMAP*)> bitmap_;
};

using Sample = std::unique_ptr<ALLEGRO_SAMPLE, void (*)(ALLEGRO_SAMPLE*)>;

Sample loadSample(const std::string& relativePath) {
  return Sample(al_load_sample((dataDir + "/" + relativePath).c_str()), al_destroy_sample);
}

// One sample value in -1..1.
double sampleValue(ALLEGRO_SAMPLE* sample, unsigned frame, int channel) {
  int channels = al_get_channel_count(al_get_sample_channels(sample));
  size_t index = static_cast<size_t>(frame) * channels + channel;
  const void* data = al_get_sample_data(sample);
  if (al_get_sample_depth(sample) == ALLEGRO_AUDIO_DEPTH_FLOAT32) {
    return static_cast<const float*>(data)[index];
  }
  return static_cast<const std::int16_t*>(data)[index] / 32768.0;
}

double seconds(ALLEGRO_SAMPLE* sample) {
  return double(al_get_sample_length(sample)) / al_get_sample_frequency(sample);
}

// Relative luminance and contrast ratio as the WCAG define them.
double luminance(ALLEGRO_COLOR c) {
  auto linear = [](float v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double colourDistance(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
  return (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3;
}

class DataFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_image_addon());
    ASSERT_TRUE(al_init_font_addon());
    ASSERT_TRUE(al_init_ttf_addon());
    ASSERT_TRUE(al_init_acodec_addon());
    // Samples can only be made once the audio addon is installed, even where
    // no sound device answers (as on a machine without a sound card).
    al_install_audio();
  }
  void SetUp() override { al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP); }
};

// Every file of the table, as the game loads it: each picture of a set, each
// sound, and the font at each of its sizes.
TEST_F(DataFiles, EveryCatalogueFileExistsAndDecodes) {
  int files = 0;
  for (const CatalogueEntry& entry : catalogue) {
    for (int index = 0; index < fileCount(entry); ++index, ++files) {
      const std::string path = filePath(entry, index);
      EXPECT_TRUE(std::filesystem::is_regular_file(dataDir + "/" + path)) << path;
      switch (entry.kind) {
        case FileKind::picture:
          EXPECT_TRUE(Picture(path).loaded()) << path;
          break;
        case FileKind::sound:
          EXPECT_NE(nullptr, loadSample(path)) << path;
          break;
        case FileKind::font: {
          ALLEGRO_FONT* font = al_load_ttf_font((dataDir + "/" + path).c_str(), entry.fontSize, 0);
          EXPECT_NE(nullptr, font) << path << " size " << entry.fontSize;
          if (font) al_destroy_font(font);
        }
      }
    }
  }
  EXPECT_EQ(files, 115);
}

// The pictures that fill the whole window.
constexpr GameFile windowPictures[] = {GameFile::loadingImage, GameFile::backgroundImage,
                                       GameFile::gameOverImage, GameFile::menuImage,
                                       GameFile::helpImage};

TEST_F(DataFiles, FullWindowPicturesFillTheWindow) {
  for (GameFile name : windowPictures) {
    const std::string path = filePath(name);
    Picture picture(path);
    ASSERT_TRUE(picture.loaded()) << path;
    EXPECT_EQ(windowWidth, picture.width()) << path;
    EXPECT_EQ(windowHeight, picture.height()) << path;
  }
}

// Each side of a painted button must stand out from what lies just outside
// it, so the button sits exactly on the rectangle that the game tests.
TEST_F(DataFiles, PaintedButtonsCoverTheirHitRectangles) {
  const int inset = 1, outset = 3, cornerSkip = 8;
  for (const NamedButton& button : namedButtons) {
    Picture picture(filePath(button.picture));
    ASSERT_TRUE(picture.loaded()) << button.label;
    const HitRect& r = button.area;
    // For each side: the step that leads across it, in x and y.
    const struct {
      const char* name;
      int x, y, dx, dy;
      bool vertical;
    } sides[4] = {{"left", r.left, r.top, -1, 0, true},
                  {"right", r.right, r.top, 1, 0, true},
                  {"top", r.left, r.top, 0, -1, false},
                  {"bottom", r.left, r.bottom, 0, 1, false}};
    for (const auto& side : sides) {
      int length = side.vertical ? r.bottom - r.top : r.right - r.left;
      double sum = 0;
      int count = 0;
      for (int along = cornerSkip; along <= length - cornerSkip; ++along) {
        int x = side.x + (side.vertical ? 0 : along);
        int y = side.y + (side.vertical ? along : 0);
        sum += colourDistance(picture.at(x - side.dx * inset, y - side.dy * inset),
                              picture.at(x + side.dx * outset, y + side.dy * outset));
        ++count;
      }
      EXPECT_GT(sum / count, 0.15) << button.label << " button at x " << r.left << ", y " << r.top
                                   << ": " << side.name << " side";
    }
  }
}

// The white HUD texts from the score label on: the band under them stays dark.
TEST_F(DataFiles, PlayfieldTopBandKeepsWhiteTextReadable) {
  Picture background(filePath(GameFile::backgroundImage));
  ASSERT_TRUE(background.loaded());
  const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
  double worst = 100;
  // The texts reach down to y 40.
  for (int y = 0; y < 40; ++y) {
    for (int x = scoreLabelX - 5; x < windowWidth; ++x)
      worst = std::min(worst, contrast(background.at(x, y), white));
  }
  EXPECT_GE(worst, 4.5);
}

// The final score (colour 16,16,16, centred on its spot) lands on light
// pixels, whatever its five digits.
TEST_F(DataFiles, FinalScoreLandsOnALightPanel) {
  Picture gameOver(filePath(GameFile::gameOverImage));
  ASSERT_TRUE(gameOver.loaded());
  const CatalogueEntry& scoreFont = entryOf(GameFile::scoreFont);
  ALLEGRO_FONT* font =
      al_load_ttf_font((dataDir + "/" + scoreFont.path).c_str(), scoreFont.fontSize, 0);
  ASSERT_NE(nullptr, font);
  const ALLEGRO_COLOR ink = al_map_rgb(16, 16, 16);
  for (const char* digits : {"88888", "44444", "11111", "00000"}) {
    int bx, by, bw, bh;
    al_get_text_dimensions(font, digits, &bx, &by, &bw, &bh);
    int left = finalScoreX - al_get_text_width(font, digits) / 2 + bx;
    double worst = 100;
    for (int y = finalScoreY + by; y < finalScoreY + by + bh; ++y) {
      for (int x = left; x < left + bw; ++x)
        worst = std::min(worst, contrast(gameOver.at(x, y), ink));
    }
    EXPECT_GE(worst, 7.0) << digits;
  }
  al_destroy_font(font);
}

// The cup stands over the fruits of its column's slots and beside the
// column's order thumbnails.
TEST_F(DataFiles, CupLetsTheFruitsAndThumbnailsShow) {
  Picture cup(filePath(GameFile::cupImage));
  Picture fruit(filePath(fruitImage(0)));
  Picture thumbnail(filePath(fruitThumb(0)));
  ASSERT_TRUE(cup.loaded() && fruit.loaded() && thumbnail.loaded());
  EXPECT_LE(cupX(0) + cup.width(), thumbX(1)) << "the cup reaches the next column's thumbnails";
  EXPECT_LE(cupY + cup.height(), windowHeight);
  EXPECT_LE(fruitX(0) + fruit.width(), cupX(0) + cup.width()) << "a fruit sticks out of the cup";
  EXPECT_LE(slotY(-1) + fruit.height(), cupY + cup.height())
      << "the bottom fruit hangs below the cup";
  for (int top = -1; top < 3; ++top) {
    int x = fruitX(0) + fruit.width() / 2 - cupX(0);
    int y = slotY(top) + fruit.height() / 2 - cupY;
    EXPECT_LE(cup.at(x, y).a, 0.35) << "the glass hides the fruit of slot y " << slotY(top);
  }
  // Where a thumbnail reaches under the cup's picture, the picture is clear.
  const int lastThumbY = thumbTopY + 3 * thumbSpacing;
  for (int y = thumbTopY - cupY; y < lastThumbY + thumbnail.height() - cupY; ++y) {
    for (int x = 0; x < thumbX(0) + thumbnail.width() - cupX(0); ++x) {
      ASSERT_LE(cup.at(x, y).a, 0.1) << "the cup covers a thumbnail at " << x << ", " << y;
    }
  }
}

TEST_F(DataFiles, FruitsAndIconsFitTheirSpacing) {
  const struct {
    GameFile set;
    int maxSize;
  } kinds[] = {{GameFile::fruitImages, slotSpacing}, {GameFile::fruitThumbs, thumbSpacing}};
  for (const auto& kind : kinds) {
    for (FruitType fruit = 0; fruit < fruitKindCount; ++fruit) {
      const std::string path = filePath({kind.set, fruit});
      Picture picture(path);
      ASSERT_TRUE(picture.loaded()) << path;
      EXPECT_LE(picture.width(), kind.maxSize) << path;
      EXPECT_LE(picture.height(), kind.maxSize) << path;
      EXPECT_EQ(0, picture.at(0, 0).a) << path << " has no transparent corner";
    }
  }
  Picture life(filePath(GameFile::lifeImage));
  ASSERT_TRUE(life.loaded());
  EXPECT_LE(life.width(), lifeSpacing);
  EXPECT_LE(lifeY + life.height(), 48) << "the life icons leave the top band";
}

// Seven kinds that the player must tell apart: no two pictures nearly alike.
TEST_F(DataFiles, FruitKindsLookDistinct) {
  for (GameFile set : {GameFile::fruitImages, GameFile::fruitThumbs}) {
    for (FruitType a = 0; a < fruitKindCount; ++a) {
      for (FruitType b = a + 1; b < fruitKindCount; ++b) {
        const std::string pathA = filePath({set, a}), pathB = filePath({set, b});
        Picture first(pathA);
        Picture second(pathB);
        ASSERT_TRUE(first.loaded() && second.loaded());
        EXPECT_GT(first.meanDifference(second), 0.04) << pathA << " and " << pathB;
      }
    }
  }
}

// Frames are drawn over every column's cup; each set moves, and the more
// points it shows, the more it moves.
TEST_F(DataFiles, ResultFramesFitTheirPlaceAndMoveMoreForMorePoints) {
  double previousMotion = 0;
  for (int set = 0; set < resultSetCount; ++set) {
    std::vector<std::unique_ptr<Picture>> frames;
    for (int frame = 0; frame < resultFrameCount; ++frame) {
      frames.push_back(std::make_unique<Picture>(filePath(resultFrame(set, frame))));
      const Picture& picture = *frames.back();
      ASSERT_TRUE(picture.loaded()) << filePath(resultFrame(set, frame));
      EXPECT_LE(resultAnimX(columnCount - 1) + picture.width(), windowWidth)
          << filePath(resultFrame(set, frame));
      EXPECT_LE(resultAnimY + picture.height(), windowHeight) << filePath(resultFrame(set, frame));
      EXPECT_EQ(frames[0]->width(), picture.width()) << filePath(resultFrame(set, frame));
      EXPECT_EQ(frames[0]->height(), picture.height()) << filePath(resultFrame(set, frame));
    }
    int centre = resultAnimX(0) + frames[0]->width() / 2;
    EXPECT_GE(centre, fruitX(0)) << "set " << set << " is not centred over the cup's fruits";
    EXPECT_LE(centre, fruitX(0) + slotSpacing)
        << "set " << set << " is not centred over the cup's fruits";
    double motion = 0;
    for (int frame = 1; frame < resultFrameCount; ++frame) {
      double step = frames[frame]->meanDifference(*frames[frame - 1]);
      EXPECT_GT(step, 0.0) << filePath(resultFrame(set, frame)) << " repeats the frame before it";
      motion += step;
    }
    EXPECT_GT(motion, previousMotion) << "set " << set << " is not livelier than the one before";
    previousMotion = motion;
  }
}

TEST_F(DataFiles, SoundsHaveTheirLengthsAndStartAndEndQuietly) {
  const struct {
    const char* path;
    double minSeconds, maxSeconds;
  } sounds[] = {{"audio/jump.wav", 0.05, 0.25}, {"audio/ring.wav", 0.2, 0.8}};
  for (const auto& sound : sounds) {
    Sample sample = loadSample(sound.path);
    ASSERT_NE(nullptr, sample) << sound.path;
    EXPECT_GE(seconds(sample.get()), sound.minSeconds) << sound.path;
    EXPECT_LE(seconds(sample.get()), sound.maxSeconds) << sound.path;
    unsigned length = al_get_sample_length(sample.get());
    double peak = 0;
    for (unsigned i = 0; i < length; ++i)
      peak = std::max(peak, std::fabs(sampleValue(sample.get(), i, 0)));
    EXPECT_GE(peak, 0.2) << sound.path << " is too quiet";
    EXPECT_LE(std::fabs(sampleValue(sample.get(), 0, 0)), 0.01)
        << sound.path << " starts with a click";
    EXPECT_LE(std::fabs(sampleValue(sample.get(), length - 1, 0)), 0.01)
        << sound.path << " ends with a click";
  }
}

// The music loops: its last sample leads into its first without a jump.
TEST_F(DataFiles, MusicIsLongEnoughAndLoopsWithoutAClick) {
  Sample music = loadSample("audio/game.ogg");
  ASSERT_NE(nullptr, music);
  EXPECT_GE(seconds(music.get()), 20.0);
  unsigned last = al_get_sample_length(music.get()) - 1;
  int channels = al_get_channel_count(al_get_sample_channels(music.get()));
  for (int channel = 0; channel < channels; ++channel) {
    double first = sampleValue(music.get(), 0, channel);
    double end = sampleValue(music.get(), last, channel);
    EXPECT_LE(std::fabs(first - end), 0.02)
        << "channel " << channel << ": " << end << " then " << first;
  }
}

}  // namespace
