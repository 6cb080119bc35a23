/*
 * Looks up menu bars and dialogs by id in two constant tables. Each table is built on the first
 * call that needs it and lasts until the program ends, so callers get a pointer that they may keep
 * but don't own.
 */
#include "platform/system/ResourceTables.h"

#include "platform/controls/EditControl.h"
#include "platform/kernel/Resources.h"

namespace {

template <typename Template>
const Template* FindById(const std::vector<Template>& table, int id)
{
    // A linear search: if two entries shared an id, the first would be found.
    const auto found = std::ranges::find(table, id, &Template::id);
    return found == table.end() ? nullptr : &*found;
}

MenuItem KeyNamed(StringId name)
{
    return {.text = std::u16string(LoadString(name))};
}

} // namespace

const MenuBarTemplate* FindMenuBarTemplate(int id)
{
    // Built once, so the two names that KeyNamed loads stay as they were at the first lookup.
    static const std::vector<MenuBarTemplate> bars{
        {IDR_EDIT_MENUBAR,
         {.text = u"菜单",
          .items = {{IDM_EDIT_PASTE, u"粘贴"},
                    {IDM_EDIT_COPY, u"复制"},
                    {IDM_EDIT_LONG_TEXT, u"长文字输入"}}},
         {IDM_EDIT_CONFIRM, u"确认"}},
        {IDR_DIALOG_MENUBAR, {IDOK, u"确定"}, {IDCANCEL, u"取消"}},

        // These two are there to receive the soft keys, and have no commands of their own.
        {IDR_KEYPAD_MENUBAR, KeyNamed(StringId::Ok), KeyNamed(StringId::Help)},
        {IDR_TOUCH_MENUBAR, {}, {}},
    };
    return FindById(bars, id);
}

const DialogTemplate* FindDialogTemplate(int id)
{
    static const std::vector<DialogTemplate> dialogs{
        {IDD_TEXT_INPUT,
         {175, 108},
         {{IDC_TEXT_INPUT_EDIT, kEditClass, WS_BORDER | WS_VSCROLL | ES_MULTILINE, RECT::At(7, 7, 146, 68)}}},
    };
    return FindById(dialogs, id);
}
