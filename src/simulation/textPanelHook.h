#pragma once
// The hole's story panel opens in the middle of a step, on the frame the hero
// has waited long enough beside the hole. Showing a panel is a modal loop that
// draws, which is the renderer's work, so the step reaches it through this
// hook; whatever runs levels installs the renderer's panel loop before the
// first step (the game's frame loop, the replays of the tools and tests).

class textpopup;

using textPanelShower = void (*)(textpopup& panel);

void setTextPanelShower(textPanelShower shower);
// Shows the panel through the installed loop; without one nothing is shown.
void showTextPanelFromStep(textpopup& panel);
