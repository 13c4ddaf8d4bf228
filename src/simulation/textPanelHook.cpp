/*
 * Forwards panels to one stored function pointer: the last one set wins, null disables showing.
 */
#include "simulation/textPanelHook.h"

namespace {

textPanelShower installed = nullptr;

} // namespace

void setTextPanelShower(textPanelShower shower)
{
    installed = shower;
}

void showTextPanelFromStep(textpopup& panel)
{
    if (installed)
        installed(panel);
}
