/*
 * Scrolling, marking and recounting all end in the clamp of scrollBy, which keeps first between 0
 * and the last full page.
 */
#include "frontend/scrollList.h"

#include <algorithm>

namespace {

int lastFirst(const scrollList& list)
{
    // 20 rows with 9 shown give 11; a list that fits gives 0.
    return std::max(0, list.count - std::max(1, list.shown));
}

} // namespace

void scrollBy(scrollList& list, int rows)
{
    list.first = std::clamp(list.first + rows, 0, lastFirst(list));
}

void selectRow(scrollList& list, int index)
{
    list.selected = std::clamp(index, 0, list.count);
    if (list.selected < list.count) {
        if (list.selected < list.first)
            list.first = list.selected;
        else if (list.selected >= list.first + list.shown)
            list.first = list.selected - list.shown + 1;
    }
    scrollBy(list, 0);
}

void setRowCount(scrollList& list, int count)
{
    list.count = std::max(0, count);
    // A mark on the button becomes a row's index when rows are added.
    list.selected = std::clamp(list.selected, 0, list.count);
    scrollBy(list, 0);
}

int rowAt(const scrollList& list, int y, int top, int height)
{
    if (y <= top || height <= 0)
        return -1;
    int offset = (y - top - 1) / height;
    // Each row's last pixel line belongs to none: with top 100 and height 40, y 139 hits, 140
    // misses.
    if (offset >= list.shown || (y - top - 1) % height == height - 1)
        return -1;
    int row = list.first + offset;
    return row < list.count ? row : -1;
}
