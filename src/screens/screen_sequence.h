#pragma once

// The menu, then wherever the player goes, until they quit or close the
// window.
void runScreenSequence();
