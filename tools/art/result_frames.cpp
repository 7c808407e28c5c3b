// The result animations: 22 frames per set, drawn by the game at
// (170 c + 63, 220), so that their centre stands over the cup's fruits.
// Each set shows its points; the more points, the livelier the frames.
#include <cmath>
#include <string>

#include "canvas.h"
#include "game/decimal_text.h"
#include "game/file_paths.h"
#include "game/rules.h"
#include "layout/catalogue.h"
#include "paint.h"
#include "pictures.h"

namespace {

constexpr int frameWidth = 208;
constexpr int frameHeight = 100;
constexpr int supersample = 4;
const Pt frameCentre{frameWidth / 2.f, frameHeight / 2.f};

struct SetLook {
  ALLEGRO_COLOR top;
  ALLEGRO_COLOR bottom;
  ALLEGRO_COLOR spark;
};

const SetLook looks[resultSetCount] = {
    {rgb(190, 245, 255), rgb(50, 150, 250), rgb(160, 230, 255)},  // +25
    {rgb(215, 255, 170), rgb(60, 185, 60), rgb(190, 255, 140)},   // +50
    {rgb(255, 245, 150), rgb(255, 125, 25), rgb(255, 210, 80)},   // +75
    {rgb(255, 252, 180), rgb(255, 70, 160), rgb(255, 230, 90)},   // +100
};

// Confetti colours of the liveliest set.
const ALLEGRO_COLOR confetti[5] = {rgb(255, 90, 90), rgb(255, 210, 60), rgb(90, 210, 110),
                                   rgb(80, 170, 255), rgb(200, 110, 255)};

// Where the frame stands in time: frame f of `resultFrameCount`, and how lively
// its set is (1 for +25 up to 4 for +100).
struct Moment {
  int frame;
  float t;  // 0 at the first frame, 1 at the last
  int level;
};

// Pop-in with an overshoot that grows with the level, then a pulse.
float textScale(const Moment& m) {
  const float popFrames = 6;
  float p = std::fmin(1.f, (m.frame + 1) / popFrames);
  float overshoot = 0.8f + 0.5f * m.level;
  float q = p - 1;
  float pop = 1 + (overshoot + 1) * q * q * q + overshoot * q * q;
  float pulse = p < 1 ? 0 : 0.025f * (m.level - 1) * std::sin(m.frame * 1.4f);
  return std::fmax(0.15f, pop + pulse);
}

Pt textCentre(const Moment& m) {
  float rise = -4.f * m.level * m.t;
  float bob = m.level >= 2 ? 2.5f * std::sin(m.frame * 0.9f) : 0;
  float wobble = m.level >= 3 ? 2.5f * (m.level - 2) * std::sin(m.frame * 1.7f) : 0;
  return {frameCentre.x + wobble, frameCentre.y + 4 + rise + bob};
}

float opacity(const Moment& m) {
  const int fadeFrom = resultFrameCount - 6;
  return m.frame < fadeFrom ? 1 : 1 - float(m.frame - fadeFrom + 1) / 7;
}

void paintRays(const Moment& m) {
  const int rays = 12;
  float turn = m.frame * 0.09f;
  for (int i = 0; i < rays; ++i) {
    float a = turn + 2 * ALLEGRO_PI * i / rays;
    float spread = ALLEGRO_PI / rays / 2;
    Outline ray = {
        frameCentre,
        {frameCentre.x + 120 * std::cos(a - spread), frameCentre.y + 60 * std::sin(a - spread)},
        {frameCentre.x + 120 * std::cos(a + spread), frameCentre.y + 60 * std::sin(a + spread)}};
    float alpha = 0.7f * (1 - m.t);
    fillGradient(ray, [alpha](Pt p) {
      float d = std::hypot(p.x - frameCentre.x, p.y - frameCentre.y);
      return rgba(255, 240, 150, d < 1 ? alpha : 0);
    });
  }
}

void paintShockwave(const Moment& m, ALLEGRO_COLOR color) {
  const float ringFrames = 11;
  if (m.frame >= ringFrames) return;
  float p = m.frame / ringFrames;
  float size = 12 + 88 * std::sqrt(p);
  stroke(ellipse(frameCentre, size, size * 0.48f), 4 * (1 - p), withAlpha(color, 1 - p));
}

// Sparks fly out from the centre and fade; later sets throw more of them,
// farther, as stars, and the last one adds spinning confetti.
void paintSparks(const Moment& m, const SetLook& look) {
  int count = 3 + 3 * m.level;
  float travel = 1 - (1 - m.t) * (1 - m.t);
  for (int i = 0; i < count; ++i) {
    float angle = 2 * ALLEGRO_PI * (i + 0.5f * (i % 2)) / count + 0.3f * m.level;
    float reach = (0.6f + 0.4f * ((i * 7) % 5) / 4.f) * (24 + 10 * m.level);
    // They start around the text, not over it.
    float distance = 30 + 6 * m.level + reach * travel;
    Pt p{frameCentre.x + std::cos(angle) * distance,
         frameCentre.y + std::sin(angle) * distance * 0.5f + 10 * m.t * m.t};
    float size = (3 + m.level) * (1 - 0.5f * m.t);
    ALLEGRO_COLOR color = m.level == 4 ? confetti[i % 5] : look.spark;
    softSpot(p, size * 2.2f, size * 2.2f, withAlpha(color, 0.5f));
    if (m.level >= 3) {
      Outline shape = star(p, size * 1.4f, size * 0.6f, m.frame * 0.3f + i);
      fill(shape, color);
      stroke(shape, 0.8f, inkColor());
    } else {
      Outline sparkle = star(p, size * 1.5f, size * 0.45f, m.frame * 0.2f);
      fill(sparkle, lighten(color, 0.5f));
      stroke(sparkle, 0.7f, darken(color, 0.5f));
    }
    if (m.level == 4 && i % 2 == 0) {
      Pt q{frameCentre.x - std::cos(angle) * reach * travel * 0.7f,
           frameCentre.y + 30 * m.t * m.t - std::sin(angle) * reach * travel * 0.3f};
      float spin = m.frame * 0.5f + i;
      fill(rotated(roundedRect(q.x - 3, q.y - 1.5f, q.x + 3, q.y + 1.5f, 0.5f), q, spin),
           confetti[(i + 2) % 5]);
    }
  }
}

void paintFrame(Canvas& canvas, const SetLook& look, const Moment& m) {
  if (m.level == 4) paintRays(m);
  if (m.level >= 3) paintShockwave(m, look.spark);
  float size = (30 + 5 * m.level) * textScale(m);
  Pt centre = textCentre(m);
  TextStyle style{size, look.top, look.bottom, inkColor(), size / 13, size / 22};
  canvas.text(style, centre.x, centre.y - size * 0.72f, ALLEGRO_ALIGN_CENTRE,
              "+" + intToString(resultPoints(m.level - 1)));
  paintSparks(m, look);
  canvas.fade(opacity(m));
}

}  // namespace

void makeResultFrames(const ArtContext& context) {
  for (int set = 0; set < resultSetCount; ++set) {
    const SetLook& look = looks[set];
    for (int frame = 0; frame < resultFrameCount; ++frame) {
      Canvas canvas(frameWidth, frameHeight, supersample, context.fontPath);
      paintFrame(canvas, look, {frame, frame / float(resultFrameCount - 1), set + 1});
      canvas.save(context.dataDir + "/" + filePath(resultFrame(set, frame)));
    }
  }
}
