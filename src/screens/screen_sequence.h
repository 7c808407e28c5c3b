#pragma once

// The fade-in steps of each screen's entrance: the rise of the level from one
// fade step to the next (at most 15, which takes 18 fade steps; 10 takes 26).
constexpr int menuFadeInStep = 10;
constexpr int helpFadeInStep = 10;
// A game fades in the picture of its own first step.
constexpr int gameFirstStepFadeInStep = 10;
constexpr int gameOverFadeInStep = 15;

// The menu, then wherever the player goes, until they quit or close the
// window.
void runScreenSequence();
