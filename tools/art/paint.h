#pragma once

#include <allegro5/allegro.h>

#include <functional>
#include <vector>

// Shared drawing helpers for the generated pictures. Every call draws on the
// current target in its current transform; colours are premultiplied, as
// Allegro's default blender expects.

struct Pt {
  float x;
  float y;
};
using Outline = std::vector<Pt>;

struct ColorStop {
  float at;  // 0 at the light point, 1 on the outline
  ALLEGRO_COLOR color;
};

ALLEGRO_COLOR rgb(int r, int g, int b);
ALLEGRO_COLOR rgba(int r, int g, int b, float alpha);
ALLEGRO_COLOR withAlpha(ALLEGRO_COLOR color, float alpha);
ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float t);
ALLEGRO_COLOR lighten(ALLEGRO_COLOR color, float t);
ALLEGRO_COLOR darken(ALLEGRO_COLOR color, float t);

// Closed outlines, clockwise on screen. `radius` maps an angle (0 = right,
// growing clockwise) to the distance from the centre.
Outline radial(Pt centre, const std::function<float(float)>& radius, int points = 120);
Outline ellipse(Pt centre, float rx, float ry, int points = 120);
Outline roundedRect(float x1, float y1, float x2, float y2, float corner);
Outline rotated(const Outline& outline, Pt pivot, float angle);

void fill(const Outline& outline, ALLEGRO_COLOR color);
void stroke(const Outline& outline, float thickness, ALLEGRO_COLOR color);
// Radial shading: colour stops on rings shrinking from the outline to `light`.
void fillShaded(const Outline& outline, Pt light, const std::vector<ColorStop>& stops);
// Any gradient: the outline is triangulated and each vertex coloured by
// `colorAt`, so it suits gradients that are linear over the shape.
void fillGradient(const Outline& outline, const std::function<ALLEGRO_COLOR(Pt)>& colorAt);
void fillVertical(float x1, float y1, float x2, float y2, ALLEGRO_COLOR top, ALLEGRO_COLOR bottom);

// A shiny body: light near `light`, the base colour in between, shade at the
// rim, and an ink outline.
void paintBody(const Outline& outline, Pt light, ALLEGRO_COLOR base, float ink);
// A soft glossy spot or a soft shadow: full colour at the centre fading out.
void softSpot(Pt centre, float rx, float ry, ALLEGRO_COLOR color);
void line(Pt a, Pt b, float thickness, ALLEGRO_COLOR color);
// Cubic curve from a to d with control points b and c.
void curve(Pt a, Pt b, Pt c, Pt d, float thickness, ALLEGRO_COLOR color);
// A leaf from base to tip, bulging to both sides by `width`.
void leaf(Pt base, Pt tip, float width, ALLEGRO_COLOR color, float ink);
// A five-pointed star.
Outline star(Pt centre, float outer, float inner, float turn);

// Draws with an extra placement: picture units are scaled by `scale` and
// moved to `origin` before the canvas's own transform applies.
void drawPlaced(Pt origin, float scale, const std::function<void()>& paint);

// The ink colour of outlines.
ALLEGRO_COLOR inkColor();
