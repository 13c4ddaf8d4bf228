#pragma once
// A list of rows taller than its place on the screen: which rows are shown,
// and which one is marked for the keyboard. The marked row may also be the
// button after the last row (index count), which is never scrolled.

struct scrollList {
    int count = 0;    // rows
    int shown = 1;    // rows that fit on the screen
    int first = 0;    // first row shown
    int selected = 0; // marked row, 0 to count (count: the button below the rows)
};

// Moves the rows by that many (positive: further down the list), no further
// than the first and last rows allow.
void scrollBy(scrollList& list, int rows);
// Marks the row (clamped to 0..count) and scrolls so that it is shown.
void selectRow(scrollList& list, int index);
// Keeps every index in range after rows were added or removed.
void setRowCount(scrollList& list, int count);
// The row under the pointer's y for rows `height` pixels tall starting at
// `top` (row band: top < y <= top + height - 1), or -1 for none.
int rowAt(const scrollList& list, int y, int top, int height);
