/*
 * Turns a panel number into a ready text panel. The number selects a trigger zone and pages of
 * text keys, and the constructor translates each key, keeping the division into pages and lines.
 */
#include "content/textpopup.h"

#include "content/lang.h"
#include "content/levelFile.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <algorithm>

namespace {

struct panelContent {
    rectangle zone;
    std::vector<std::vector<const wchar_t*>> pages;
};

// The four panels with content; any other id has no page.
panelContent panelFor(int id)
{
    // Negative numbers share panel 0. Zones are given as left, right, top, bottom, so this one is
    // 16 pixels wide and 96 high.
    switch (id < 0 ? 0 : id) {
    case 0:
        return {rectangle(320.f, 336.f, 160.f, 256.f), {{L"arbret11", L"arbret12", L"arbret13", L"arbret14"}}};
    case 1:
        return {rectangle(576.f, 608.f, 160.f, 448.f), {{L"arbret21"}, {L"arbret22"}}};
    case 2:
        // This panel has nine pages but is given no zone coordinates of its own.
        return {rectangle(),
                {{L"arbret31", L"arbret32"},
                 {L"arbret41", L"arbret42"},
                 {L"arbret51", L"arbret52", L"arbret53", L"arbret54"},
                 {L"arbret61", L"arbret62", L"arbret63", L"arbret64", L"arbret65"},
                 {L"arbret71", L"arbret72", L"arbret73", L"arbret74", L"arbret75"},
                 {L"arbret81", L"arbret82", L"arbret83"},
                 {L"arbret91", L"arbret92", L"arbret93"},
                 {L"arbret101", L"arbret102", L"arbret103", L"arbret104", L"arbret105"},
                 {L"arbret111", L"arbret112"}}};
    case 3:
        return {rectangle(1408.f, 1536.f, 32.f, 480.f),
                {{L"instruction1", L"instruction2", L"instruction3", L"instruction4", L"instruction5"},
                 {L"instruction6", L"instruction7", L"instruction8"}}};
    default:
        return {rectangle(), {}};
    }
}

} // namespace

textpopup::textpopup(int id)
{
    panelContent content = panelFor(id);
    zone = content.zone;
    for (const auto& keys : content.pages) {
        std::vector<std::wstring> lines;
        // Translation happens once, here: a language changed later does not alter a panel already
        // built.
        for (const wchar_t* key : keys)
            lines.push_back(tr(key));
        pages.push_back(lines);
    }
    // Zero for an unknown number, whose list of pages is empty.
    pageCount = int(pages.size());
    useGameFont(text);
    setImage(icon, img_decorSpace);
}
