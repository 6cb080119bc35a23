#include "controls/InputEdit.h"

#include "platform/window/Window.h"
#include "ui/Object.h"

namespace {

HWND g_hInputEdit = nullptr;
ZQCEditField* g_pInputEditOwner = nullptr;

} // namespace

HWND GetInputEdit()
{
    return g_hInputEdit;
}

ZQCEditField* GetInputEditOwner()
{
    return g_pInputEditOwner;
}

void FocusInputEdit()
{
    if (g_hInputEdit) SetFocus(g_hInputEdit);
}

void DeactivateInputEditOwner()
{
    if (g_pInputEditOwner) g_pInputEditOwner->Deactivate();
}
