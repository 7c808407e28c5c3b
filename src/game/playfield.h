#pragma once

#include "game/game_state.h"
#include "game/output.h"

// The HUD's labels; with the score's digits, every text the game draws.
inline constexpr char scoreLabel[] = "Placar: ";
inline constexpr char livesLabel[] = "Vidas:";

// The playfield's layers, bottom up: a step draws each over those before it,
// the art generator paints a cup with fruits in the same order, and the
// tests read it here. The falling fruit's layer also takes the step's key,
// refills the orders, spawns, moves the fruit and its drop; the columns' is
// each column's fruits and order thumbnails, which it judges once drawn.
#define ZIMBRELLO_PLAYFIELD_LAYERS(LAYER) \
  LAYER(background)                       \
  LAYER(fallingFruit)                     \
  LAYER(columns)                          \
  LAYER(cups)                             \
  LAYER(hud)                              \
  LAYER(lives)                            \
  LAYER(resultAnimation)

#define ZIMBRELLO_LAYER_NAME(name) name,
enum class PlayfieldLayer { ZIMBRELLO_PLAYFIELD_LAYERS(ZIMBRELLO_LAYER_NAME) };
#undef ZIMBRELLO_LAYER_NAME

#define ZIMBRELLO_LAYER_ENTRY(name) PlayfieldLayer::name,
inline constexpr PlayfieldLayer playfieldLayers[] = {
    ZIMBRELLO_PLAYFIELD_LAYERS(ZIMBRELLO_LAYER_ENTRY)};
#undef ZIMBRELLO_LAYER_ENTRY

#define ZIMBRELLO_LAYER_LABEL(name) #name,
// Each layer's name as written, in the same order.
inline constexpr const char* playfieldLayerLabels[] = {
    ZIMBRELLO_PLAYFIELD_LAYERS(ZIMBRELLO_LAYER_LABEL)};
#undef ZIMBRELLO_LAYER_LABEL

// The drawing stages of a game step that are not part of the fall and drop.
void drawBackground(GameOutput& output);
// Leaves out the top fruit of the column whose drop animation stands for it.
void drawCupContents(const GameState& state, int column, GameOutput& output);
void drawOrderThumbnails(const GameState& state, int column, GameOutput& output);
void drawCups(GameOutput& output);
void drawScoreAndLabels(int score, GameOutput& output);
void drawLives(int lives, GameOutput& output);
// The running result animation's picture of this step.
void drawResultAnimation(const ResultAnimation& animation, GameOutput& output);
