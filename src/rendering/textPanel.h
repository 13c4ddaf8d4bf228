#pragma once
// The in-level text panel's modal loop on the game window.

class textpopup;

// Shows the panel over the frame drawn so far and returns once its last page
// has been dismissed.
void showTextPanel(textpopup& panel);

// The panel's vertical slide offset while one is shown.
extern int ydecal;
