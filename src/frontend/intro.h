#pragma once
// The story intro for a new profile: five pages side by side on a strip that
// springs one page further on each accepted key press or click (at most one
// every 90 frames), over a background blending from page colour to page
// colour. It ends most of the way into the black page after the fifth.
void intro();
