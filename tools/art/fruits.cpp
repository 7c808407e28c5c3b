/*
 * Paints the seven fruits as layered vector shapes on whatever bitmap is the current target.
 * Positions and sizes are fractions of the half-size r, turned into coordinates by at(), so a
 * fruit keeps its proportions at any size. A painter typically builds an outline from a radius
 * function, shades and inks it with paintBody(), then adds highlights and details. Nothing is
 * depth-sorted: the order of calls decides what covers what. Callers reach the painters through
 * the table at the end.
 */
#include "fruits.h"

#include <algorithm>
#include <cmath>

namespace {

// A point given in units of the fruit's half-size, relative to its centre.
Pt at(Pt centre, float r, float dx, float dy) { return {centre.x + dx * r, centre.y + dy * r}; }

// Ink scales with the fruit, so a small one does not look heavier than a large one.
float inkWidth(float r) { return 0.075f * r; }

// 1 at the top of a round shape (angle 3/2 pi), fading to 0 towards its sides.
float topness(float angle, float sharpness) {
  // The y axis points down, so the top is where the sine is negative. Clamping at 0 leaves the
  // lower half untouched and keeps a negative base out of pow. With sharpness 12, the value 30
  // degrees off the top is already down to about 0.18.
  return std::pow(std::max(0.f, -std::sin(angle)), sharpness);
}

// Distance from the centre to the ellipse in the true direction of angle, as radial() needs: rx at
// angle 0 and ry at a quarter turn.
float ellipseRadius(float angle, float rx, float ry) {
  float c = std::cos(angle) / rx;
  float s = std::sin(angle) / ry;
  return 1 / std::sqrt(c * c + s * s);
}

void shine(Pt centre, float r, float dx, float dy, float size) {
  softSpot(at(centre, r, dx, dy), size * r, size * 0.6f * r, rgba(255, 255, 255, 0.85f));
}

void stem(Pt base, Pt tip, float r) {
  curve(base, {base.x + 0.05f * r, base.y - 0.1f * r}, {tip.x - 0.1f * r, tip.y + 0.1f * r}, tip,
        0.11f * r, rgb(110, 70, 35));
}

ALLEGRO_COLOR leafGreen() { return rgb(80, 175, 60); }

void paintLemon(Pt centre, float r) {
  Pt middle = at(centre, r, 0, 0.06f);
  Outline body = radial(middle, [r](float angle) {
    // Close to 1 at the left and right ends and about 0.1 just 30 degrees away, so only the ends
    // are drawn out into points, to 0.8 * 1.17 = 0.936 of r.
    float tips = std::pow(std::fabs(std::cos(angle)), 16.f);
    return ellipseRadius(angle, 0.8f * r, 0.6f * r) * (1 + 0.17f * tips);
  });
  // A negative angle turns counter-clockwise on screen, which lifts the right end by about 20
  // degrees.
  body = rotated(body, middle, -0.35f);
  // Painted before the body, which then hides the leaf's base.
  leaf(at(centre, r, 0.45f, -0.42f), at(centre, r, 0.05f, -0.9f), 0.17f * r, leafGreen(),
       inkWidth(r));
  paintBody(body, at(centre, r, -0.25f, -0.2f), rgb(255, 216, 40), inkWidth(r));
  shine(centre, r, -0.28f, -0.22f, 0.28f);
}

void paintTangerine(Pt centre, float r) {
  Pt middle = at(centre, r, 0, 0.1f);
  Outline body = radial(middle, [r](float angle) {
    return ellipseRadius(angle, 0.84f * r, 0.76f * r) * (1 - 0.07f * topness(angle, 12));
  });
  paintBody(body, at(centre, r, -0.3f, -0.15f), rgb(255, 138, 20), inkWidth(r));
  // Pores of the peel, spread on a golden-angle spiral.
  for (int i = 1; i < 16; ++i) {
    float angle = i * 2.4f;
    // The square root spreads the pores evenly by area: pore 4 lies at 0.31 and pore 15 at about
    // 0.6. Starting the loop at 1 keeps the exact centre free.
    float distance = 0.62f * std::sqrt(i / 16.f);
    softSpot(at(middle, r, distance * std::cos(angle), distance * 0.9f * std::sin(angle)),
             0.04f * r, 0.04f * r, rgba(255, 220, 160, 0.6f));
  }
  shine(centre, r, -0.32f, -0.25f, 0.3f);
  // The star goes on before the leaf, so the leaf grows out over it.
  fill(star(at(centre, r, 0, -0.62f), 0.16f * r, 0.07f * r, 0.2f), rgb(60, 130, 40));
  leaf(at(centre, r, 0.02f, -0.66f), at(centre, r, 0.62f, -0.9f), 0.16f * r, leafGreen(),
       inkWidth(r));
}

// One cherry of the pair: its centre relative to the fruit's centre and its radius, all in units
// of r.
struct Berry {
  float dx, dy, size;
};

void paintCherry(Pt centre, float r) {
  const Pt joint = at(centre, r, 0.12f, -0.82f);
  const Berry berries[2] = {{-0.4f, 0.46f, 0.4f}, {0.4f, 0.38f, 0.44f}};
  for (const auto& berry : berries) {
    // The stalk starts slightly inside the dented top of the berry. Stalks and leaf are drawn
    // first, so the berries cover the stalk ends.
    Pt top = at(centre, r, berry.dx + 0.04f, berry.dy - berry.size * 0.8f);
    curve(top, at(centre, r, berry.dx * 0.6f, -0.2f), at(joint, r, -0.05f, 0.25f), joint, 0.09f * r,
          rgb(95, 120, 40));
  }
  leaf(joint, at(centre, r, 0.78f, -0.62f), 0.15f * r, leafGreen(), inkWidth(r));
  for (const auto& berry : berries) {
    Pt middle = at(centre, r, berry.dx, berry.dy);
    float size = berry.size * r;
    Outline body =
        radial(middle, [size](float angle) { return size * (1 - 0.12f * topness(angle, 8)); });
    paintBody(body, at(middle, r, -0.15f, -0.15f), rgb(200, 16, 45), inkWidth(r));
    shine(middle, r, -0.16f, -0.17f, 0.14f);
  }
}

void paintApple(Pt centre, float r) {
  Pt middle = at(centre, r, 0, 0.1f);
  Outline body = radial(middle, [r](float angle) {
    // The high power flattens just the underside, while the square below tapers the whole lower
    // half. At the very bottom the radius is 0.82 * 0.88 = 0.72 of r, and in the dent at the top
    // 0.82 * 0.8 = 0.66.
    float bottom = std::pow(std::max(0.f, std::sin(angle)), 24.f);
    float narrowing = std::pow(std::max(0.f, std::sin(angle)), 2.f);
    return 0.82f * r * (1 - 0.2f * topness(angle, 10) - 0.07f * narrowing - 0.05f * bottom);
  });
  // The stem's base at -0.5 lies below the dent, at about -0.56, so the body painted next hides
  // it.
  stem(at(centre, r, 0, -0.5f), at(centre, r, 0.1f, -0.92f), r);
  paintBody(body, at(centre, r, -0.3f, -0.2f), rgb(128, 200, 48), inkWidth(r));
  softSpot(at(centre, r, 0.3f, 0.3f), 0.35f * r, 0.3f * r, rgba(250, 240, 110, 0.4f));
  shine(centre, r, -0.35f, -0.28f, 0.26f);
  leaf(at(centre, r, 0.06f, -0.72f), at(centre, r, 0.62f, -0.88f), 0.14f * r, rgb(60, 150, 50),
       inkWidth(r));
}

void paintGrape(Pt centre, float r) {
  stem(at(centre, r, 0, -0.45f), at(centre, r, 0.06f, -0.92f), r);
  leaf(at(centre, r, 0.05f, -0.72f), at(centre, r, 0.7f, -0.78f), 0.16f * r, leafGreen(),
       inkWidth(r));
  // Rows from the bottom up, so that the upper grapes overlap the lower.
  const struct {
    float dy;
    int count;
  } rows[4] = {{0.64f, 1}, {0.32f, 2}, {0.0f, 3}, {-0.32f, 4}};
  const float size = 0.21f;
  for (const auto& row : rows) {
    for (int i = 0; i < row.count; ++i) {
      // Centres each row: four grapes sit at -0.54, -0.18, 0.18 and 0.54. The step of 0.36 is less
      // than a grape's width of 0.42, so neighbours overlap.
      Pt middle = at(centre, r, (i - (row.count - 1) / 2.f) * 0.36f, row.dy);
      paintBody(ellipse(middle, size * r, size * r, 40), at(middle, r, -0.07f, -0.08f),
                rgb(140, 60, 190), inkWidth(r) * 0.8f);
      shine(middle, r, -0.07f, -0.08f, 0.08f);
    }
  }
}

// A half slice seen from the front: rind, white band and flesh with seeds.
void paintWatermelon(Pt centre, float r) {
  Pt middle = at(centre, r, 0, -0.22f);
  auto halfDisc = [middle](float size) {
    Outline outline;
    // Angles from 0 to pi give the lower half, as y points down. The closing edge is the flat cut
    // on top. Each slice turns about the same point, so rind, white band and flesh stay aligned.
    for (int i = 0; i <= 60; ++i) {
      float angle = ALLEGRO_PI * i / 60;
      outline.push_back({middle.x + size * std::cos(angle), middle.y + size * std::sin(angle)});
    }
    return rotated(outline, middle, -0.22f);
  };
  Outline rind = halfDisc(0.97f * r);
  paintBody(rind, at(centre, r, 0, -0.1f), rgb(50, 150, 60), inkWidth(r));
  fill(halfDisc(0.86f * r), rgb(225, 245, 190));
  Outline flesh = halfDisc(0.78f * r);
  fillShaded(flesh, at(middle, r, -0.1f, 0.1f),
             {{0, rgb(255, 120, 120)}, {0.6f, rgb(240, 50, 70)}, {1, rgb(210, 30, 55)}});
  const Pt seeds[6] = {{-0.42f, 0.12f}, {-0.16f, 0.2f}, {0.12f, 0.16f},
                       {0.38f, 0.06f},  {-0.2f, 0.45f}, {0.12f, 0.45f}};
  for (Pt seed : seeds) {
    // Tilts the seed pattern slightly the same way as the slice: a seed at x -0.42 drops by 0.021.
    Pt p = at(middle, r, seed.x, seed.y - 0.05f * seed.x);
    fill(ellipse(p, 0.045f * r, 0.075f * r, 20), rgb(40, 25, 25));
  }
  // The inner layers share the flat edge with the rind and paint over part of its ink there, so
  // the outline is drawn again.
  stroke(rind, inkWidth(r), inkColor());
  softSpot(at(middle, r, -0.35f, 0.12f), 0.18f * r, 0.08f * r, rgba(255, 255, 255, 0.6f));
}

void paintStrawberry(Pt centre, float r) {
  Pt middle = at(centre, r, 0, 0.08f);
  auto radius = [r](float angle) {
    // Three gentle bulges, one at the bottom and two at the upper shoulders. The radius is 0.79 of
    // r at the bottom tip and 0.61 at the top.
    return 0.7f * r * (1 + 0.13f * std::cos(3 * (angle - ALLEGRO_PI / 2)));
  };
  Outline body = radial(middle, radius);
  paintBody(body, at(centre, r, -0.25f, -0.15f), rgb(240, 45, 70), inkWidth(r));
  // Seeds on a grid, kept inside the body.
  for (int row = 0; row < 5; ++row) {
    for (int column = -3; column <= 3; ++column) {
      // Odd rows shift by half a column, which staggers the seeds.
      float dx = (column + (row % 2) * 0.5f) * 0.22f;
      float dy = -0.28f + row * 0.2f;
      float angle = std::atan2(dy, dx);
      float distance = std::sqrt(dx * dx + dy * dy) * r;
      // Measured against the body's own radius in that direction, so the seeds follow any change
      // of shape. The seed at (0, 0.52) passes its limit of 0.62, while the one at (0.66, -0.28),
      // 0.72 away, is dropped.
      if (distance > 0.78f * radius(angle)) continue;
      fill(ellipse(at(middle, r, dx, dy), 0.035f * r, 0.055f * r, 16), rgb(255, 230, 110));
    }
  }
  shine(centre, r, -0.3f, -0.18f, 0.22f);
  for (int i = 0; i < 5; ++i) {
    // Fans five leaves across the upper half in steps of 36 degrees, the middle one pointing
    // straight up.
    float angle = ALLEGRO_PI * (1.1f + 0.2f * i);
    Pt tip = at(centre, r, 0.55f * std::cos(angle), -0.48f + 0.42f * std::sin(angle));
    leaf(at(centre, r, 0, -0.5f), tip, 0.12f * r, rgb(70, 165, 55), inkWidth(r) * 0.8f);
  }
}

}  // namespace

// The position in this table is the fruit's index, so entries must keep the order given in the
// header. If fruitCount grew without a new entry here, the last pointer would be null and the
// compiler would accept it.
const FruitPainter fruitPainters[fruitCount] = {
    paintLemon, paintTangerine,  paintCherry,     paintApple,
    paintGrape, paintWatermelon, paintStrawberry,
};
