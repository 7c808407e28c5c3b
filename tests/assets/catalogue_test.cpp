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

namespace {

const std::string dataDir = ASSET_DATA_DIR;
const char* const fruitNames[7] = {"limao", "tangerina", "cereja", "maca",
                                   "uva",   "melancia",  "morango"};
const int resultPoints[4] = {25, 50, 75, 100};
const int resultFrameCount = 22;
const char* const windowPictures[5] = {"loading.jpg", "bg.jpg", "gameover.jpg", "menu.jpg",
                                       "ajuda.jpg"};

std::string resultFrame(int set, int frame) {
  return "anims/" + std::to_string(resultPoints[set]) + "/" + std::to_string(frame) + ".png";
}

// Every picture of the catalogue, relative to data/.
std::vector<std::string> picturePaths() {
  std::vector<std::string> paths;
  for (const char* name : windowPictures) paths.push_back(std::string("bitmaps/") + name);
  paths.insert(paths.end(), {"bitmaps/icon.png", "bitmaps/copo.png", "bitmaps/vida.png"});
  for (const char* fruit : fruitNames) {
    paths.push_back(std::string("bitmaps/frutas/") + fruit + ".png");
    paths.push_back(std::string("bitmaps/frutas/tb-") + fruit + ".png");
  }
  for (int set = 0; set < 4; ++set) {
    for (int frame = 0; frame < resultFrameCount; ++frame) paths.push_back(resultFrame(set, frame));
  }
  return paths;
}

const char* const soundPaths[3] = {"audio/jump.wav", "audio/ring.wav", "audio/game.ogg"};
const char* const fontPath = "KOMIKAX_.ttf";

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

// A hit rectangle of the game, bounds inclusive.
struct HitRect {
  int x1, y1, x2, y2;
};

class Assets : public ::testing::Test {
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

TEST_F(Assets, EveryCatalogueFileExistsAndDecodes) {
  std::vector<std::string> pictures = picturePaths();
  ASSERT_EQ(110u, pictures.size() + 0);
  for (const std::string& path : pictures) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir + "/" + path)) << path;
    EXPECT_TRUE(Picture(path).loaded()) << path;
  }
  for (const char* path : soundPaths) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir + "/" + path)) << path;
    EXPECT_NE(nullptr, loadSample(path)) << path;
  }
  // The game opens the font twice, at the two sizes it uses.
  for (int size : {28, 58}) {
    ALLEGRO_FONT* font = al_load_ttf_font((dataDir + "/" + fontPath).c_str(), size, 0);
    EXPECT_NE(nullptr, font) << "size " << size;
    if (font) al_destroy_font(font);
  }
}

TEST_F(Assets, FullWindowPicturesFillTheWindow) {
  for (const char* name : windowPictures) {
    Picture picture(std::string("bitmaps/") + name);
    ASSERT_TRUE(picture.loaded()) << name;
    EXPECT_EQ(800, picture.width()) << name;
    EXPECT_EQ(600, picture.height()) << name;
  }
}

// Each side of a painted button must stand out from what lies just outside
// it, so the button sits exactly on the rectangle that the game tests.
TEST_F(Assets, PaintedButtonsCoverTheirHitRectangles) {
  const struct {
    const char* picture;
    HitRect rect;
  } buttons[] = {
      {"menu.jpg", {128, 500, 293, 549}}, {"menu.jpg", {316, 500, 482, 549}},
      {"menu.jpg", {506, 500, 671, 549}}, {"ajuda.jpg", {29, 484, 200, 549}},
      {"bg.jpg", {5, 10, 35, 37}},        {"gameover.jpg", {538, 396, 683, 454}},
  };
  const int inset = 1, outset = 3, cornerSkip = 8;
  for (const auto& button : buttons) {
    Picture picture(std::string("bitmaps/") + button.picture);
    ASSERT_TRUE(picture.loaded());
    const HitRect& r = button.rect;
    // For each side: the step that leads across it, in x and y.
    const struct {
      const char* name;
      int x, y, dx, dy;
      bool vertical;
    } sides[4] = {{"left", r.x1, r.y1, -1, 0, true},
                  {"right", r.x2, r.y1, 1, 0, true},
                  {"top", r.x1, r.y1, 0, -1, false},
                  {"bottom", r.x1, r.y2, 0, 1, false}};
    for (const auto& side : sides) {
      int length = side.vertical ? r.y2 - r.y1 : r.x2 - r.x1;
      double sum = 0;
      int count = 0;
      for (int along = cornerSkip; along <= length - cornerSkip; ++along) {
        int x = side.x + (side.vertical ? 0 : along);
        int y = side.y + (side.vertical ? along : 0);
        sum += colourDistance(picture.at(x - side.dx * inset, y - side.dy * inset),
                              picture.at(x + side.dx * outset, y + side.dy * outset));
        ++count;
      }
      EXPECT_GT(sum / count, 0.15) << button.picture << " button at x " << r.x1 << ", y " << r.y1
                                   << ": " << side.name << " side";
    }
  }
}

// White 28-point text at y -2 from x 55 on: the band under it stays dark.
TEST_F(Assets, PlayfieldTopBandKeepsWhiteTextReadable) {
  Picture background("bitmaps/bg.jpg");
  ASSERT_TRUE(background.loaded());
  const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
  double worst = 100;
  for (int y = 0; y < 40; ++y) {
    for (int x = 50; x < 800; ++x) worst = std::min(worst, contrast(background.at(x, y), white));
  }
  EXPECT_GE(worst, 4.5);
}

// The final score (58 points, colour 16,16,16, centred on x 612, top at
// y 295) lands on light pixels, whatever its five digits.
TEST_F(Assets, FinalScoreLandsOnALightPanel) {
  Picture gameOver("bitmaps/gameover.jpg");
  ASSERT_TRUE(gameOver.loaded());
  ALLEGRO_FONT* font = al_load_ttf_font((dataDir + "/" + fontPath).c_str(), 58, 0);
  ASSERT_NE(nullptr, font);
  const ALLEGRO_COLOR ink = al_map_rgb(16, 16, 16);
  for (const char* digits : {"88888", "44444", "11111", "00000"}) {
    int bx, by, bw, bh;
    al_get_text_dimensions(font, digits, &bx, &by, &bw, &bh);
    int left = 612 - al_get_text_width(font, digits) / 2 + bx;
    double worst = 100;
    for (int y = 295 + by; y < 295 + by + bh; ++y) {
      for (int x = left; x < left + bw; ++x)
        worst = std::min(worst, contrast(gameOver.at(x, y), ink));
    }
    EXPECT_GE(worst, 7.0) << digits;
  }
  al_destroy_font(font);
}

// The cup stands at (170 c + 100, 310) over fruits at x 170 c + 140 (slots
// y 480 up to 318) and beside thumbnails at x 170 c + 80, y 430 + 30 i.
TEST_F(Assets, CupLetsTheFruitsAndThumbnailsShow) {
  Picture cup("bitmaps/copo.png");
  Picture fruit("bitmaps/frutas/limao.png");
  Picture thumbnail("bitmaps/frutas/tb-limao.png");
  ASSERT_TRUE(cup.loaded() && fruit.loaded() && thumbnail.loaded());
  EXPECT_LE(100 + cup.width(), 250) << "the cup reaches the next column's thumbnails";
  EXPECT_LE(310 + cup.height(), 600);
  EXPECT_LE(140 + fruit.width(), 100 + cup.width()) << "a fruit sticks out of the cup";
  EXPECT_LE(480 + fruit.height(), 310 + cup.height()) << "the bottom fruit hangs below the cup";
  for (int slotY : {480, 426, 372, 318}) {
    int x = 140 + fruit.width() / 2 - 100;
    int y = slotY + fruit.height() / 2 - 310;
    EXPECT_LE(cup.at(x, y).a, 0.35) << "the glass hides the fruit of slot y " << slotY;
  }
  // Where a thumbnail reaches under the cup's picture, the picture is clear.
  for (int y = 430 - 310; y < 520 + thumbnail.height() - 310; ++y) {
    for (int x = 0; x < 80 + thumbnail.width() - 100; ++x) {
      ASSERT_LE(cup.at(x, y).a, 0.1) << "the cup covers a thumbnail at " << x << ", " << y;
    }
  }
}

TEST_F(Assets, FruitsAndIconsFitTheirSpacing) {
  const struct {
    const char* prefix;
    int maxSize;
  } kinds[] = {{"bitmaps/frutas/", 54}, {"bitmaps/frutas/tb-", 30}};
  for (const auto& kind : kinds) {
    for (const char* name : fruitNames) {
      Picture picture(std::string(kind.prefix) + name + ".png");
      ASSERT_TRUE(picture.loaded()) << name;
      EXPECT_LE(picture.width(), kind.maxSize) << kind.prefix << name;
      EXPECT_LE(picture.height(), kind.maxSize) << kind.prefix << name;
      EXPECT_EQ(0, picture.at(0, 0).a) << kind.prefix << name << " has no transparent corner";
    }
  }
  Picture life("bitmaps/vida.png");
  ASSERT_TRUE(life.loaded());
  EXPECT_LE(life.width(), 36);
  EXPECT_LE(9 + life.height(), 48) << "the life icons leave the top band";
}

// Seven kinds that the player must tell apart: no two pictures nearly alike.
TEST_F(Assets, FruitKindsLookDistinct) {
  for (const char* prefix : {"bitmaps/frutas/", "bitmaps/frutas/tb-"}) {
    for (int a = 0; a < 7; ++a) {
      for (int b = a + 1; b < 7; ++b) {
        Picture first(prefix + std::string(fruitNames[a]) + ".png");
        Picture second(prefix + std::string(fruitNames[b]) + ".png");
        ASSERT_TRUE(first.loaded() && second.loaded());
        EXPECT_GT(first.meanDifference(second), 0.04)
            << prefix << fruitNames[a] << " and " << fruitNames[b];
      }
    }
  }
}

// Frames are drawn at (170 c + 63, 220) for c up to 3; each set moves, and
// the more points it shows, the more it moves.
TEST_F(Assets, ResultFramesFitTheirPlaceAndMoveMoreForMorePoints) {
  double previousMotion = 0;
  for (int set = 0; set < 4; ++set) {
    std::vector<std::unique_ptr<Picture>> frames;
    for (int frame = 0; frame < resultFrameCount; ++frame) {
      frames.push_back(std::make_unique<Picture>(resultFrame(set, frame)));
      const Picture& picture = *frames.back();
      ASSERT_TRUE(picture.loaded()) << resultFrame(set, frame);
      EXPECT_LE(573 + picture.width(), 800) << resultFrame(set, frame);
      EXPECT_LE(220 + picture.height(), 600) << resultFrame(set, frame);
      EXPECT_EQ(frames[0]->width(), picture.width()) << resultFrame(set, frame);
      EXPECT_EQ(frames[0]->height(), picture.height()) << resultFrame(set, frame);
    }
    int centre = 63 + frames[0]->width() / 2;
    EXPECT_GE(centre, 140) << "set " << set << " is not centred over the cup's fruits";
    EXPECT_LE(centre, 194) << "set " << set << " is not centred over the cup's fruits";
    double motion = 0;
    for (int frame = 1; frame < resultFrameCount; ++frame) {
      double step = frames[frame]->meanDifference(*frames[frame - 1]);
      EXPECT_GT(step, 0.0) << resultFrame(set, frame) << " repeats the frame before it";
      motion += step;
    }
    EXPECT_GT(motion, previousMotion) << "set " << set << " is not livelier than the one before";
    previousMotion = motion;
  }
}

TEST_F(Assets, SoundsHaveTheirLengthsAndStartAndEndQuietly) {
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
TEST_F(Assets, MusicIsLongEnoughAndLoopsWithoutAClick) {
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
