#pragma once

#include "game/game_state.h"
#include "game/output.h"

// The HUD's labels; with the score's digits, every text the game draws.
inline constexpr char scoreLabel[] = "Placar: ";
inline constexpr char livesLabel[] = "Vidas:";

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
