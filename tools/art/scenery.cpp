/*
 * Paints the game's full-window pictures and the cup from layered shapes, back to front, so the
 * order of calls within a painter is part of the picture. Helpers for backdrops, buttons, fruits
 * and cups take no bitmap and draw on the current Allegro target, which must be set beforehand;
 * text goes through the Canvas. Buttons, columns, cups and the final score take their places from
 * shared layout functions and constants, while titles, decorations and help texts are placed by
 * hand in window pixels.
 */
#include "scenery.h"

#include <cmath>
#include <string>

#include "fruits.h"
#include "game/playfield.h"
#include "layout/buttons.h"
#include "layout/catalogue.h"
#include "layout/geometry.h"
#include "paint.h"

namespace {

// The playfield's top band, under the HUD, and the shelf the cups stand on.
constexpr int bandHeight = 48;
// The cup's glass ends 241 px into its picture. Drawn at y 310, it reaches y 551, so its foot
// stands 5 px below the shelf's upper edge.
constexpr int shelfY = 546;

ALLEGRO_COLOR white() { return rgb(255, 255, 255); }

// The last two fields grow with the size, so a 124 px title gets about 6.9 and 5.6. Labels keep
// theirs fixed at 2.2 and 2.
TextStyle titleStyle(float size) {
  return {size, rgb(255, 245, 130), rgb(255, 140, 40), inkColor(), size / 18, size / 22};
}

TextStyle labelStyle(float size) {
  return {size, white(), rgb(255, 240, 215), inkColor(), 2.2f, 2};
}

// One colour in all three places and zero for the last two fields give flat text, which suits the
// small lines of the help page.
TextStyle plainStyle(float size, ALLEGRO_COLOR color) { return {size, color, color, color, 0, 0}; }

// Window-wide vertical gradient with rays turning around `hub`.
void paintBackdrop(ALLEGRO_COLOR top, ALLEGRO_COLOR bottom, Pt hub, float rayAlpha) {
  fillVertical(0, 0, windowWidth, windowHeight, top, bottom);
  const int rays = 18;
  for (int i = 0; i < rays; ++i) {
    // Each ray starts 20 degrees after the one before and is 10 degrees wide, so rays and gaps are
    // equal.
    float a1 = 2 * ALLEGRO_PI * i / rays;
    float a2 = a1 + ALLEGRO_PI / rays;
    // The reach must exceed the distance from the hub to the farthest corner, or the rays' ends
    // would show. The hub may lie outside the window: from (220, 640) the farthest corner, (800,
    // 0), is about 864 px away.
    const float reach = 1200;
    Outline ray = {hub,
                   {hub.x + reach * std::cos(a1), hub.y + reach * std::sin(a1)},
                   {hub.x + reach * std::cos(a2), hub.y + reach * std::sin(a2)}};
    fillGradient(ray, [hub, rayAlpha](Pt p) {
      float distance = std::hypot(p.x - hub.x, p.y - hub.y);
      return rgba(255, 255, 255, distance < 1 ? rayAlpha : rayAlpha * 0.3f);
    });
  }
}

// Soft light discs scattered over the window, always in the same places.
void paintBokeh(int count, float alpha) {
  unsigned seed = 12345;
  // A linear congruential generator with a fixed seed; the unsigned arithmetic wraps by
  // definition, and the shift drops the weaker low bits. Each disc takes three numbers in the
  // order x, y, size, so one more call here would move every later disc. A larger count keeps the
  // first discs where they are.
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % range);
  };
  for (int i = 0; i < count; ++i) {
    float x = next(windowWidth);
    float y = next(windowHeight);
    float size = 12 + next(40);
    softSpot({x, y}, size, size, rgba(255, 255, 255, alpha));
  }
}

// A button painted exactly over its hit rectangle, with its label centred.
void paintButton(Canvas& canvas, HitRect rect, const std::string& label, ALLEGRO_COLOR base,
                 float labelSize) {
  // The right and bottom of a hit rectangle are its last pixels, hence the + 1: left 10 and right
  // 109 give edges at 10 and 110, 100 px apart.
  float x1 = rect.left, y1 = rect.top, x2 = rect.right + 1.f, y2 = rect.bottom + 1.f;
  // A button 40 px high gets corners of 10; from 48 px up they stay at 12.
  float corner = std::fmin(12.f, (y2 - y1) / 4);
  fill(roundedRect(x1 + 2, y1 + 4, x2 + 3, y2 + 5, corner), rgba(40, 10, 30, 0.35f));
  Outline body = roundedRect(x1, y1, x2, y2, corner);
  fillGradient(body, [=](Pt p) {
    float t = (p.y - y1) / (y2 - y1);
    return t < 0.5f ? mix(lighten(base, 0.45f), base, t * 2)
                    : mix(base, darken(base, 0.3f), t * 2 - 1);
  });
  // The gloss covers the upper 45% of the button, its white fading from about 0.45 at the top to
  // 0.27 at its lower end.
  fillGradient(roundedRect(x1 + 4, y1 + 3, x2 - 4, y1 + (y2 - y1) * 0.45f, corner * 0.7f),
               [=](Pt p) { return rgba(255, 255, 255, 0.45f - 0.4f * (p.y - y1) / (y2 - y1)); });
  stroke(roundedRect(x1 + 1.5f, y1 + 1.5f, x2 - 1.5f, y2 - 1.5f, corner - 1), 3, inkColor());
  if (label.empty()) return;
  float textTop = (y1 + y2) / 2 - labelSize * 0.78f;
  canvas.text(labelStyle(labelSize), (x1 + x2) / 2, textTop, ALLEGRO_ALIGN_CENTRE, label);
  canvas.select();
}

// The little back button of the playfield: an arrow pointing left.
void paintArrowButton(HitRect rect) {
  float x1 = rect.left, y1 = rect.top, x2 = rect.right + 1.f, y2 = rect.bottom + 1.f;
  Outline body = roundedRect(x1, y1, x2, y2, 7);
  fillGradient(
      body, [=](Pt p) { return mix(rgb(255, 170, 50), rgb(215, 80, 20), (p.y - y1) / (y2 - y1)); });
  // A light rim: the button sits on the dark top band.
  stroke(roundedRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 6), 2, rgb(255, 240, 200));
  float cy = (y1 + y2) / 2;
  // The points run round the arrow from its tip. The head takes the first 15 px and the tail stops
  // 6 px before the right edge, so the button must be wider than 21 px and at least 16 px high.
  Outline arrow = {{x1 + 6, cy},        {x1 + 15, cy - 8},   {x1 + 15, cy - 3.5f},
                   {x2 - 6, cy - 3.5f}, {x2 - 6, cy + 3.5f}, {x1 + 15, cy + 3.5f},
                   {x1 + 15, cy + 8}};
  fill(arrow, white());
  stroke(arrow, 1.6f, inkColor());
}

void paintFruitRow(Pt centre, float r, float spacing) {
  for (int i = 0; i < fruitCount; ++i) {
    // Centres the row for odd and even counts alike: three fruits 92 px apart would stand at -92,
    // 0 and +92 from the centre.
    float x = centre.x + (i - (fruitCount - 1) / 2.f) * spacing;
    softSpot({x, centre.y + r * 0.95f}, r * 0.8f, r * 0.18f, rgba(60, 20, 40, 0.3f));
    fruitPainters[i]({x, centre.y}, r);
  }
}

// The fruits of a cup's slots, bottom first, placed against the cup.
void paintCupFruits(const int (&fruits)[4]) {
  for (int slot = 0; slot < 4; ++slot) {
    // A negative entry leaves its slot empty; the others are indices into fruitPainters.
    if (fruits[slot] < 0) continue;
    // slotY takes an index one below the slot's, so the bottom fruit asks for slotY(-1). That is y
    // 480, or 170 px into the cup picture, which puts the fruit's centre at 196. Across, 140 - 100
    // + 26 = 66 is the middle of the 132 px cup.
    float top = slotY(slot - 1) - cupY;
    fruitPainters[fruits[slot]]({fruitX(0) - cupX(0) + 26.f, top + 26}, 26);
  }
}

// A cup with fruits inside, as in the game: its fruits and the cup in the
// order of the playfield's layers, scaled and placed by its top-left.
void paintFilledCup(Pt origin, float scale, const int (&fruits)[4]) {
  drawPlaced(origin, scale, [&fruits] {
    softSpot({cupWidth / 2.f, cupHeight - 4.f}, 70, 9, rgba(60, 20, 40, 0.35f));
    // Following the game's own layer list keeps fruits and glass stacked as in play, even if that
    // list is reordered. The other layers have nothing to paint here.
    for (PlayfieldLayer layer : playfieldLayers) {
      if (layer == PlayfieldLayer::columns) paintCupFruits(fruits);
      if (layer == PlayfieldLayer::cups) paintCup();
    }
  });
}

void paintTopBand() {
  fillVertical(0, 0, windowWidth, bandHeight, rgb(112, 48, 150), rgb(70, 26, 100));
  fillVertical(0, bandHeight, windowWidth, bandHeight + 8, rgba(40, 10, 40, 0.35f),
               rgba(40, 10, 40, 0));
  fillVertical(0, bandHeight - 3, windowWidth, bandHeight, rgb(255, 205, 70), rgb(220, 150, 40));
  softSpot({400, 6}, 420, 10, rgba(255, 255, 255, 0.12f));
}

void paintShelf() {
  fillVertical(0, shelfY, windowWidth, windowHeight, rgb(196, 128, 66), rgb(130, 72, 36));
  fillVertical(0, shelfY, windowWidth, shelfY + 6, rgb(236, 178, 110), rgb(204, 140, 76));
  line({0, shelfY + 0.5f}, {windowWidth, shelfY + 0.5f}, 1.5f, withAlpha(inkColor(), 0.8f));
  for (float y : {570.f, 588.f}) line({0, y}, {windowWidth, y}, 1, rgba(90, 45, 20, 0.35f));
  for (float x : {40.f, 250.f, 420.f, 590.f, 760.f}) {
    line({x, 552}, {x, 570}, 1, rgba(90, 45, 20, 0.3f));
  }
}

// A fruit is 52 px wide from fruitX, so the lane, from -10 to +62, leaves 10 px on either side of
// it.
void paintColumn(int column) {
  // The lane in which the fruit falls, ending above the cup.
  Outline lane =
      roundedRect(fruitX(column) - 10, bandHeight + 10, fruitX(column) + 62, cupY + 10, 18);
  // The white falls from about 0.27 at the lane's top to 0 at cupY + 10, so the lane has no
  // visible lower edge.
  fillGradient(lane, [](Pt p) {
    return rgba(255, 255, 255, 0.28f * (1 - (p.y - bandHeight) / (cupY + 10 - bandHeight)));
  });
  // The card on which the order thumbnails stand.
  Outline card =
      roundedRect(thumbX(column) - 4, thumbTopY - 6, thumbX(column) + 32, thumbTopY + 124, 10);
  fill(card, rgba(255, 255, 255, 0.35f));
  stroke(card, 1.5f, rgba(120, 70, 90, 0.4f));
  softSpot({cupX(column) + cupWidth / 2.f, shelfY + 3.f}, 64, 7, rgba(60, 20, 30, 0.4f));
}

// The tilt is in radians, and a positive one turns the fruit clockwise on the screen. Composing
// the rotation with the current transform turns the fruit about its own centre first and then
// places it; the other way round it would swing about the bitmap's origin.
void paintSadFruit(Pt centre, float r, int kind, float tilt) {
  drawPlaced(centre, 1, [r, kind, tilt] {
    ALLEGRO_TRANSFORM turn;
    al_identity_transform(&turn);
    al_rotate_transform(&turn, tilt);
    al_compose_transform(&turn, al_get_current_transform());
    al_use_transform(&turn);
    fruitPainters[kind]({0, 0}, r);
  });
}

}  // namespace

void paintCup() {
  const float top = 3, bottom = cupHeight - 3.f;
  const float topLeft = 14, topRight = cupWidth - 14.f;
  const float bottomLeft = 24, bottomRight = cupWidth - 24.f;
  const float baseTop = 226;
  // The x of a wall at height y, used to keep the base line and reflections parallel to the
  // tapering glass. Halfway down, at y 122, t is 0.5 and the walls are at 19 and 113.
  auto wallX = [=](float y, bool left) {
    float t = (y - top) / (bottom - top);
    return left ? topLeft + (bottomLeft - topLeft) * t : topRight + (bottomRight - topRight) * t;
  };
  Outline glass = {{topLeft, top},
                   {topRight, top},
                   {bottomRight, bottom - 8},
                   {bottomRight - 8, bottom},
                   {bottomLeft + 8, bottom},
                   {bottomLeft, bottom - 8}};
  // Thin glass: barely tinted in the middle, brighter towards the walls.
  fillGradient(glass, [](Pt p) {
    // Measured from the middle to the picture's side, not to the wall: at the upper left wall, x
    // 14, edge is about 0.79 and the alpha about 0.18.
    float edge = std::fabs(p.x - cupWidth / 2.f) / (cupWidth / 2.f);
    return rgba(210, 240, 255, 0.06f + 0.2f * edge * edge);
  });
  Outline base = {{wallX(baseTop, true), baseTop}, {wallX(baseTop, false), baseTop},
                  {bottomRight, bottom - 8},       {bottomRight - 8, bottom},
                  {bottomLeft + 8, bottom},        {bottomLeft, bottom - 8}};
  fillGradient(base,
               [=](Pt p) { return rgba(200, 235, 255, 0.35f + 0.25f * (p.y - baseTop) / 14); });
  line({wallX(baseTop, true) + 3, baseTop + 1}, {wallX(baseTop, false) - 3, baseTop + 1}, 1.5f,
       rgba(255, 255, 255, 0.8f));
  // Reflections along the walls.
  line({wallX(20, true) + 6, 20}, {wallX(205, true) + 6, 205}, 4, rgba(255, 255, 255, 0.45f));
  line({wallX(30, true) + 13, 30}, {wallX(90, true) + 13, 90}, 2, rgba(255, 255, 255, 0.35f));
  line({wallX(40, false) - 7, 40}, {wallX(120, false) - 7, 120}, 3, rgba(255, 255, 255, 0.3f));
  // The thin white line must follow the wider blue one, which would otherwise cover it.
  stroke(glass, 2.6f, rgba(60, 100, 145, 0.85f));
  stroke(glass, 0.8f, rgba(255, 255, 255, 0.7f));
  // The rim, seen slightly from above.
  Outline rim = ellipse({cupWidth / 2.f, top + 3}, (topRight - topLeft) / 2, 3.5f);
  stroke(rim, 2.4f, rgba(60, 100, 145, 0.8f));
  stroke(rim, 0.8f, rgba(255, 255, 255, 0.9f));
}

void paintLoading(Canvas& canvas) {
  paintBackdrop(rgb(255, 214, 110), rgb(255, 140, 150), {400, 300}, 0.18f);
  paintBokeh(24, 0.25f);
  canvas.text(titleStyle(110), 400, 90, ALLEGRO_ALIGN_CENTRE, "Zimbrello");
  paintFruitRow({400, 350}, 32, 92);
  canvas.text(labelStyle(40), 400, 430, ALLEGRO_ALIGN_CENTRE, "Carregando...");
}

// Paints only the fixed scenery. The shelf and top band go over the columns, and the arrow button
// comes last because it sits on the band.
void paintPlayfield(Canvas&) {
  fillVertical(0, 0, windowWidth, windowHeight, rgb(170, 222, 246), rgb(255, 238, 212));
  paintBokeh(30, 0.22f);
  for (int column = 0; column < columnCount; ++column) paintColumn(column);
  paintShelf();
  paintTopBand();
  paintArrowButton(buttonArea(ButtonName::playfieldBack));
}

void paintGameOver(Canvas& canvas) {
  paintBackdrop(rgb(96, 60, 160), rgb(250, 130, 150), {220, 640}, 0.12f);
  paintBokeh(20, 0.2f);
  canvas.text(titleStyle(88), 400, 20, ALLEGRO_ALIGN_CENTRE, "Fim de jogo!");
  // The cup that ended the game, and the fruits that did not fit.
  fillVertical(0, 540, windowWidth, windowHeight, rgba(80, 30, 60, 0), rgba(80, 30, 60, 0.35f));
  // At scale 1.15 the cup picture is about 281 px high and ends near y 543, just past the start of
  // the floor shade. Between them, the cup and the loose fruits show kinds 0 to 6 once each.
  paintFilledCup({130, 262}, 1.15f, {6, 1, 4, -1});
  paintSadFruit({70, 520}, 30, 3, -0.5f);
  paintSadFruit({360, 528}, 26, 0, 0.6f);
  paintSadFruit({410, 500}, 22, 2, -0.3f);
  paintSadFruit({330, 250}, 26, 5, 0.4f);
  // The panel on which the game writes the final score.
  const float scoreX = finalScoreX, scoreY = finalScoreY;
  canvas.text(labelStyle(34), scoreX, 222, ALLEGRO_ALIGN_CENTRE, "Seus pontos");
  // The width is measured with the font size the catalogue gives the score, so the panel follows a
  // change of that size and has room for five digits, with 26 px to spare on each side.
  float panelHalf = canvas.textWidth(entryOf(GameFile::scoreFont).fontSize, "88888") / 2 + 26;
  Outline panel = roundedRect(scoreX - panelHalf, scoreY - 14, scoreX + panelHalf, scoreY + 84, 18);
  fill(roundedRect(scoreX - panelHalf + 3, scoreY - 9, scoreX + panelHalf + 5, scoreY + 90, 18),
       rgba(40, 10, 30, 0.35f));
  fillGradient(panel, [scoreY](Pt p) {
    return mix(rgb(255, 252, 236), rgb(250, 232, 200), (p.y - scoreY) / 80);
  });
  stroke(panel, 3, inkColor());
  paintButton(canvas, buttonArea(ButtonName::gameOverBack), "Menu", rgb(80, 180, 70), 30);
}

void paintMenu(Canvas& canvas) {
  paintBackdrop(rgb(255, 200, 90), rgb(255, 120, 140), {400, 300}, 0.16f);
  paintBokeh(24, 0.25f);
  canvas.text(titleStyle(124), 400, 14, ALLEGRO_ALIGN_CENTRE, "Zimbrello");
  canvas.text(labelStyle(28), 400, 182, ALLEGRO_ALIGN_CENTRE,
              "Encha os copos com as frutas certas!");
  // Subtracting half the scaled width centres the cup on x 400.
  paintFilledCup({400 - cupWidth * 0.9f / 2, 248}, 0.9f, {0, 3, 6, -1});
  const struct {
    float x, y, r, tilt;
    int kind;
  } flying[] = {{150, 300, 40, -0.3f, 1}, {250, 400, 34, 0.2f, 4},  {90, 430, 30, 0.4f, 5},
                {560, 290, 38, 0.3f, 2},  {660, 400, 40, -0.2f, 5}, {720, 290, 30, 0.1f, 3},
                {400, 258, 26, 0.0f, 4}};
  // Painted after the cup, so these fruits stand in front of it. The last one, at (400, 258),
  // hovers in the cup's mouth above the empty fourth slot, whose centre is near y 279.
  for (const auto& fruit : flying)
    paintSadFruit({fruit.x, fruit.y}, fruit.r, fruit.kind, fruit.tilt);
  paintButton(canvas, buttonArea(ButtonName::menuPlay), "Jogar", rgb(80, 185, 70), 32);
  paintButton(canvas, buttonArea(ButtonName::menuHelp), "Ajuda", rgb(60, 150, 235), 32);
  paintButton(canvas, buttonArea(ButtonName::menuQuit), "Sair", rgb(235, 70, 80), 32);
}

void paintHelp(Canvas& canvas) {
  paintBackdrop(rgb(150, 220, 250), rgb(255, 210, 160), {400, -80}, 0.14f);
  canvas.text(titleStyle(64), 400, 6, ALLEGRO_ALIGN_CENTRE, "Como jogar");
  Outline panel = roundedRect(28, 96, 772, 470, 22);
  fill(roundedRect(32, 101, 777, 476, 22), rgba(40, 10, 30, 0.25f));
  fill(panel, rgba(255, 252, 240, 0.93f));
  stroke(panel, 3, inkColor());
  const ALLEGRO_COLOR text = rgb(70, 34, 60);
  const ALLEGRO_COLOR accent = rgb(200, 60, 90);
  // Lines of one sentence are 30 px apart and new sentences start 40 px down. The gap between 284
  // and 424 holds the cards, which span 322 to 414, so move them together.
  const struct {
    float y;
    const char* line;
    bool accented;
  } lines[] = {
      {104, "Setas ESQUERDA e DIREITA escolhem a coluna;", false},
      {134, "segure a seta PARA BAIXO e a fruta cai mais depressa.", false},
      {174, "Encha cada copo na ordem das miniaturas ao lado dele:", false},
      {204, "a de baixo é a primeira fruta, que vai para o fundo.", false},
      {244, "Cada fruta no lugar certo vale 25 pontos.", true},
      {284, "Acertos em cada copo cheio e as vidas:", false},
      {424, "O jogo termina quando as vidas acabam.", true},
  };
  for (const auto& entry : lines) {
    canvas.text(plainStyle(23, entry.accented ? accent : text), 52, entry.y, ALLEGRO_ALIGN_LEFT,
                entry.line);
  }
  // These texts are written out by hand, like the 25 points above; a change to the game's rules
  // does not reach them.
  const struct {
    const char* matches;
    const char* lives;
    bool gain;
  } cards[] = {{"4 acertos", "+1 vida", true},
               {"3 acertos", "-1 vida", false},
               {"2 acertos", "-2 vidas", false},
               {"1 acerto", "-3 vidas", false},
               {"nenhum", "-4 vidas", false}};
  // Five cards of 128 px at steps of 142 run from 52 to 748, which leaves 24 px to the panel's
  // edge on both sides. The count is fixed here, so another card needs a new count and a new
  // spacing.
  for (int i = 0; i < 5; ++i) {
    float x = 52 + i * 142.f;
    Outline card = roundedRect(x, 322, x + 128, 414, 12);
    ALLEGRO_COLOR tint = cards[i].gain ? rgb(120, 200, 90) : rgb(250, 130, 110);
    fillGradient(card, [tint](Pt p) { return mix(lighten(tint, 0.6f), tint, (p.y - 322) / 92); });
    stroke(card, 2, inkColor());
    canvas.text(plainStyle(21, text), x + 64, 324, ALLEGRO_ALIGN_CENTRE, cards[i].matches);
    canvas.text(labelStyle(26), x + 64, 350, ALLEGRO_ALIGN_CENTRE, cards[i].lives);
  }
  // Centred under the first card's text, since the limit concerns only the card that gains a life.
  canvas.text(plainStyle(16, text), 52 + 64, 386, ALLEGRO_ALIGN_CENTRE, "(até 10 vidas)");
  paintFruitRow({505, 522}, 26, 74);
  paintButton(canvas, buttonArea(ButtonName::helpBack), "Voltar", rgb(250, 160, 40), 34);
}
