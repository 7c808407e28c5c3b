/*
 * Supplies the drawing kit for the pictures: premultiplied colours, outlines as lists of points,
 * and ways to fill, shade and ink them. Shape builders only compute points; drawing happens in the
 * fill, stroke and curve functions, on the current target and under its current transform. Two
 * fills exist because they suit different shapes: fillShaded() fans out from a light point, which
 * must see the whole edge, while fillGradient() triangulates and so copes with hollows.
 * paintBody(), softSpot() and leaf() are built from these pieces.
 */
#include "paint.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>

ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }

ALLEGRO_COLOR rgba(int r, int g, int b, float alpha) {
  return withAlpha(al_map_rgb(r, g, b), alpha);
}

ALLEGRO_COLOR withAlpha(ALLEGRO_COLOR color, float alpha) {
  // Scales all four components because Allegro's default blending expects premultiplied colour. On
  // a colour that is already translucent the factors multiply: 0.85 followed by 0.6 gives 0.51.
  return al_map_rgba_f(color.r * alpha, color.g * alpha, color.b * alpha, color.a * alpha);
}

// Linear and unclamped: t of 0 gives a and 1 gives b.
ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float t) {
  return al_map_rgba_f(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                       a.a + (b.a - a.a) * t);
}

ALLEGRO_COLOR lighten(ALLEGRO_COLOR color, float t) {
  // White is first scaled to the colour's own alpha, so the mix keeps that alpha and stays validly
  // premultiplied.
  return mix(color, withAlpha(rgb(255, 255, 255), color.a), t);
}

ALLEGRO_COLOR darken(ALLEGRO_COLOR color, float t) {
  return mix(color, withAlpha(rgb(0, 0, 0), color.a), t);
}

ALLEGRO_COLOR inkColor() { return rgb(58, 28, 40); }

// The points start at the right and run clockwise on screen. The first point is not repeated at
// the end, as the fills and stroke() close the shape themselves.
Outline radial(Pt centre, const std::function<float(float)>& radius, int points) {
  Outline outline;
  for (int i = 0; i < points; ++i) {
    float angle = 2 * ALLEGRO_PI * i / points;
    float r = radius(angle);
    outline.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  return outline;
}

Outline ellipse(Pt centre, float rx, float ry, int points) {
  Outline outline;
  for (int i = 0; i < points; ++i) {
    float angle = 2 * ALLEGRO_PI * i / points;
    // Here angle is the ellipse's parameter, not the true direction of the point, unlike the angle
    // that radial() passes to its function.
    outline.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
  }
  return outline;
}

Outline roundedRect(float x1, float y1, float x2, float y2, float corner) {
  const int arcPoints = 10;
  // Corners run clockwise from the top right. Corner c sweeps from (c - 1) to c quarter turns, so
  // the first arc goes from straight up to the right. The straight sides come from joining one
  // arc's end to the next one's start, which needs a corner of at most half the shorter side.
  const Pt corners[4] = {{x2 - corner, y1 + corner},
                         {x2 - corner, y2 - corner},
                         {x1 + corner, y2 - corner},
                         {x1 + corner, y1 + corner}};
  Outline outline;
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= arcPoints; ++i) {
      float angle = ALLEGRO_PI / 2 * (c - 1 + float(i) / arcPoints);
      outline.push_back(
          {corners[c].x + corner * std::cos(angle), corners[c].y + corner * std::sin(angle)});
    }
  }
  return outline;
}

// With y pointing down, a positive angle turns clockwise on screen.
Outline rotated(const Outline& outline, Pt pivot, float angle) {
  float c = std::cos(angle);
  float s = std::sin(angle);
  Outline result;
  for (Pt p : outline) {
    float dx = p.x - pivot.x;
    float dy = p.y - pivot.y;
    result.push_back({pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c});
  }
  return result;
}

void fill(const Outline& outline, ALLEGRO_COLOR color) {
  // Goes through triangulation, so hollow shapes such as star() fill correctly.
  fillGradient(outline, [color](Pt) { return color; });
}

void stroke(const Outline& outline, float thickness, ALLEGRO_COLOR color) {
  // This call takes no stride, so Pt must stay exactly two packed floats. The line is centred on
  // the outline, and half its thickness falls outside the shape.
  al_draw_polygon(&outline[0].x, static_cast<int>(outline.size()), ALLEGRO_LINE_JOIN_ROUND, color,
                  thickness, 1);
}

namespace {

ALLEGRO_VERTEX vertex(Pt p, ALLEGRO_COLOR color) {
  ALLEGRO_VERTEX v;
  v.x = p.x;
  v.y = p.y;
  v.z = 0;
  v.u = 0;
  v.v = 0;
  v.color = color;
  return v;
}

Pt towards(Pt from, Pt to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// Carries the input and the collected vertices through the C callback's void pointer. Both
// pointers are borrowed and must outlive the triangulation call.
struct Triangulation {
  const Outline* outline;
  const std::function<ALLEGRO_COLOR(Pt)>* colorAt;
  std::vector<ALLEGRO_VERTEX> vertices;
};

void emitTriangle(int a, int b, int c, void* data) {
  auto* t = static_cast<Triangulation*>(data);
  for (int index : {a, b, c}) {
    Pt p = (*t->outline)[index];
    // The colour is sampled at the outline's points alone and interpolated across each triangle,
    // so detail inside the shape does not show.
    t->vertices.push_back(vertex(p, (*t->colorAt)(p)));
  }
}

}  // namespace

void fillShaded(const Outline& outline, Pt light, const std::vector<ColorStop>& stops) {
  // Each pair of neighbouring stops becomes one band between two shrunken copies of the outline. A
  // stop at 0 collapses to the light point and a stop at 1 lies on the edge. Fewer than two stops
  // draw nothing.
  for (size_t ring = 0; ring + 1 < stops.size(); ++ring) {
    std::vector<ALLEGRO_VERTEX> strip;
    // Runs one step past the last point and wraps round to the first, which closes the band.
    for (size_t i = 0; i <= outline.size(); ++i) {
      Pt edge = outline[i % outline.size()];
      strip.push_back(vertex(towards(light, edge, stops[ring].at), stops[ring].color));
      strip.push_back(vertex(towards(light, edge, stops[ring + 1].at), stops[ring + 1].color));
    }
    al_draw_prim(strip.data(), nullptr, nullptr, 0, static_cast<int>(strip.size()),
                 ALLEGRO_PRIM_TRIANGLE_STRIP);
  }
}

// Allegro's triangulation wants the points counter-clockwise on screen.
void fillGradient(const Outline& outline, const std::function<ALLEGRO_COLOR(Pt)>& colorAt) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    Pt a = outline[i];
    Pt b = outline[(i + 1) % outline.size()];
    // Sums to twice the signed area. With y down a clockwise outline is positive: the unit square
    // (0,0), (1,0), (1,1), (0,1) gives 2 and is reversed below.
    area += a.x * b.y - b.x * a.y;
  }
  Outline ordered(outline);
  if (area > 0) std::reverse(ordered.begin(), ordered.end());
  Triangulation triangulation{&ordered, &colorAt, {}};
  // A list of point counts ended by 0; the single entry means one outline without holes.
  const int counts[2] = {static_cast<int>(ordered.size()), 0};
  al_triangulate_polygon(&ordered[0].x, sizeof(Pt), counts, emitTriangle, &triangulation);
  if (triangulation.vertices.empty()) return;
  al_draw_prim(triangulation.vertices.data(), nullptr, nullptr, 0,
               static_cast<int>(triangulation.vertices.size()), ALLEGRO_PRIM_TRIANGLE_LIST);
}

void fillVertical(float x1, float y1, float x2, float y2, ALLEGRO_COLOR top, ALLEGRO_COLOR bottom) {
  // A strip needs this zigzag order of top left, top right, bottom left, bottom right; going round
  // the edge would leave part of the rectangle unfilled.
  ALLEGRO_VERTEX quad[4] = {vertex({x1, y1}, top), vertex({x2, y1}, top), vertex({x1, y2}, bottom),
                            vertex({x2, y2}, bottom)};
  al_draw_prim(quad, nullptr, nullptr, 0, 4, ALLEGRO_PRIM_TRIANGLE_STRIP);
}

void paintBody(const Outline& outline, Pt light, ALLEGRO_COLOR base, float ink) {
  fillShaded(outline, light,
             {{0, lighten(base, 0.55f)},
              {0.45f, base},
              {0.85f, darken(base, 0.2f)},
              {1, darken(base, 0.4f)}});
  // Inked last, so the line covers the rim of the shading.
  stroke(outline, ink, inkColor());
}

void softSpot(Pt centre, float rx, float ry, ALLEGRO_COLOR color) {
  fillShaded(ellipse(centre, rx, ry, 48), centre,
             {{0, color}, {0.5f, withAlpha(color, 0.6f)}, {1, withAlpha(color, 0)}});
}

void line(Pt a, Pt b, float thickness, ALLEGRO_COLOR color) {
  // Control points at the thirds make the cubic exactly straight, and the line gets the same round
  // caps as a curve.
  curve(a, towards(a, b, 1 / 3.f), towards(a, b, 2 / 3.f), b, thickness, color);
}

// A cubic Bezier from a to d, pulled towards b and c without generally touching them. The weights
// always add up to 1; halfway along they are 1/8, 3/8, 3/8 and 1/8.
void curve(Pt a, Pt b, Pt c, Pt d, float thickness, ALLEGRO_COLOR color) {
  const int steps = 24;
  Outline points;
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / steps;
    float u = 1 - t;
    float wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
    points.push_back(
        {wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y});
  }
  al_draw_polyline(&points[0].x, sizeof(Pt), static_cast<int>(points.size()),
                   ALLEGRO_LINE_JOIN_ROUND, ALLEGRO_LINE_CAP_ROUND, color, thickness, 1);
}

void leaf(Pt base, Pt tip, float width, ALLEGRO_COLOR color, float ink) {
  float dx = tip.x - base.x;
  float dy = tip.y - base.y;
  float length = std::sqrt(dx * dx + dy * dy);
  // A vector across the leaf with length width, so the leaf is twice width at its middle. Base and
  // tip must differ, because their distance is the divisor.
  float nx = -dy / length * width;
  float ny = dx / length * width;
  Outline outline;
  const int steps = 16;
  for (int side : {1, -1}) {
    for (int i = 0; i <= steps; ++i) {
      // The first side runs from base to tip and the second back again, so the points form one
      // continuous loop.
      float t = side == 1 ? float(i) / steps : 1 - float(i) / steps;
      float bulge = std::sin(ALLEGRO_PI * t) * side;
      outline.push_back({base.x + dx * t + nx * bulge, base.y + dy * t + ny * bulge});
    }
  }
  Pt light = towards(base, tip, 0.4f);
  // Moves the light off the midrib for a rounder look. At 0.4 of the length the edge is 0.95 of
  // width away, so the light stays well inside.
  light.x += nx * 0.4f;
  light.y += ny * 0.4f;
  paintBody(outline, light, color, ink);
  line(towards(base, tip, 0.1f), towards(base, tip, 0.8f), ink * 0.6f, darken(color, 0.35f));
}

Outline star(Pt centre, float outer, float inner, float turn) {
  Outline outline;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, alternating between outer and inner radius. With turn 0 the
    // first tip points straight up.
    float angle = turn - ALLEGRO_PI / 2 + ALLEGRO_PI * i / 5;
    float r = i % 2 == 0 ? outer : inner;
    outline.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  return outline;
}

void drawPlaced(Pt origin, float scale, const std::function<void()>& paint) {
  ALLEGRO_TRANSFORM saved;
  al_copy_transform(&saved, al_get_current_transform());
  ALLEGRO_TRANSFORM placed;
  al_identity_transform(&placed);
  al_scale_transform(&placed, scale, scale);
  al_translate_transform(&placed, origin.x, origin.y);
  // Placement applies first and the saved transform after it, so origin is in the caller's units.
  // With scale 2 and origin (100, 50), the point (10, 0) lands at (120, 50) before the canvas's
  // own scale. The paint function must leave the target bitmap unchanged, as the saved transform
  // is put back on whichever one is current.
  al_compose_transform(&placed, &saved);
  al_use_transform(&placed);
  paint();
  al_use_transform(&saved);
}
