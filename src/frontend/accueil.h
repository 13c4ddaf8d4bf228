#pragma once
// The splash screen: the title picture fades in from black, waits for a key
// press or a click, and fades out. Presses during the fade-in do not count.
void accueil();
