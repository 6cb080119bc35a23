/*
 * Shows a modal window in which the user walks through folders and picks a file. FolderList holds
 * the entries and the current one; FilePicker turns keys, pen and menu commands into calls on it
 * and draws the result. Rows are painted and hit through the same offset, m_scroll, in pixels, and
 * a key or command that moves through the list ends in RevealCurrent. Run loops until m_isOver is
 * set or the window is gone, and m_chosen then holds the answer.
 */
#include "platform/system/FilePicker.h"

#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/FormatArgument.h"
#include "platform/system/FolderList.h"
#include "platform/system/InputPanel.h"
#include "platform/system/Look.h"
#include "platform/system/ResourceTables.h"
#include "platform/system/Screen.h"
#include "platform/system/SystemMenuBar.h"
#include "platform/window/Window.h"
#include "platform/window/WindowDC.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

// In units.
constexpr int kPathHeight = 22;
constexpr int kRowHeight = 28;
constexpr int kIndent = 8;
constexpr int kIconSide = 16;
constexpr int kThumbWidth = 3;
constexpr int kLeastThumbHeight = 12;
constexpr int kTapSlack = 6;

constexpr COLORREF kPathBack = WebColor(0xE9ECF1);
constexpr COLORREF kFolderTab = WebColor(0xD99E2B);
constexpr COLORREF kFolderBody = WebColor(0xF5C451);

RECT GetPickerRect()
{
    return {0, GetSystemTaskBarHeight(), GetScreenRect().right, GetMenuBarRect().top};
}

// Whole kilobytes are rounded down, so 2047 bytes give 1K; megabytes keep one decimal, so 1572864
// bytes give 1.5M.
std::u16string FormatSize(uint64_t bytes)
{
    constexpr uint64_t kKilo = 1024;
    if (bytes < kKilo) return FormatArguments(u"%dB", {bytes});
    if (bytes < kKilo * kKilo) return FormatArguments(u"%dK", {bytes / kKilo});
    return FormatArguments(u"%.1fM", {static_cast<double>(bytes) / (kKilo * kKilo)});
}

/// Draws one line. A text that is too wide loses its middle, as both ends of a name or a path matter.
void DrawShortened(HDC hdc, std::u16string_view text, const RECT& rect)
{
    std::u16string shown(text);
    if (GetTextExtentPoint(hdc, text).cx > rect.Width()) {
        // The head gets a third of the width. With 90 pixels for a text of 200, and head and
        // ellipsis taking 40, the excess is 150, so about that much is skipped before the tail
        // begins. Only whole characters are counted, which can skip too little; the added line
        // height makes up for that.
        shown.resize(GetTextExtentExPoint(hdc, text, rect.Width() / 3));
        shown += u'…';
        const int excess =
            GetTextExtentPoint(hdc, shown).cx + GetTextExtentPoint(hdc, text).cx - rect.Width();
        shown += text.substr(GetTextExtentExPoint(hdc, text, excess + GetTextMetrics(hdc).LineHeight()));
    }
    DrawText(hdc, shown, rect, DT_VCENTER);
}

void DrawFolderIcon(HDC hdc, POINT corner)
{
    RoundRect(hdc, RECT::At(corner.x, corner.y + Units(1), Units(8), Units(6)), Units(3), kFolderTab);
    RoundRect(hdc, RECT::At(corner.x, corner.y + Units(4), Units(kIconSide), Units(11)), Units(3),
              kFolderBody);
}

void DrawFileIcon(HDC hdc, POINT corner)
{
    std::array<POINT, 5> sheet{{{2, 0}, {9, 0}, {13, 4}, {13, 15}, {2, 15}}};
    for (POINT& point : sheet)
        point = {corner.x + Units(point.x), corner.y + Units(point.y)};
    Polygon(hdc, sheet, {SystemLook::kMenuFrame, Units(1)}, kWhite);
}

void DrawEntry(HDC hdc, const FileInfo& entry, const RECT& row, bool isCurrent)
{
    // The current row is filled whole, the others only get a line one pixel high along their
    // bottom edge.
    FillRect(hdc, isCurrent ? row : RECT{row.left, row.bottom - 1, row.right, row.bottom},
             isCurrent ? SystemLook::kHighlight : SystemLook::kSeparator);

    RECT text = row.Inflated(-Units(kIndent), 0);
    const POINT icon{text.left, row.Centre().y - Units(kIconSide) / 2};
    text.left += Units(kIconSide + kIndent);
    if (entry.isDirectory) {
        DrawFolderIcon(hdc, icon);
    } else {
        DrawFileIcon(hdc, icon);
        const std::u16string size = FormatSize(entry.size);
        SetTextColor(hdc, isCurrent ? SystemLook::kHighlightText : kGrayTextColor);
        DrawText(hdc, size, text, DT_RIGHT | DT_VCENTER);
        // The size is drawn first and its width taken off, so that the name is shortened before it
        // runs into the size.
        text.right -= GetTextExtentPoint(hdc, size).cx + Units(kIndent);
    }
    SetTextColor(hdc, isCurrent ? SystemLook::kHighlightText : SystemLook::kMenuText);
    // The entry keeps the name ".." in the list, where FolderList compares it; only the label
    // differs.
    DrawShortened(hdc, entry.name == FolderList::kUp ? u"上一级" : entry.name, text);
}

// Good for a single Run, as neither m_isOver nor m_chosen is reset.
class FilePicker {
public:
    std::optional<std::u16string> Run(HWND owner, std::u16string_view title)
    {
        HWND previousFocus = GetFocus();
        m_window = CreateWindowEx({.className = u"FilePicker",
                                   .text = title,
                                   .style = WS_VISIBLE,
                                   .rect = GetPickerRect(),
                                   .parent = owner,
                                   .procedure = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
                                       return WndProc(message, wParam, lParam);
                                   }});
        SHCreateMenuBar(m_window, IDR_DIALOG_MENUBAR);
        SipShowIM(false);
        SetFocus(m_window);

        EnableWindow(owner, false);
        // The second condition ends the loop when something else destroys the window, as m_isOver
        // would then stay false.
        RunModalLoop([this] { return m_isOver || !IsWindow(m_window); });
        // The owner takes input again before the focus may go back to it.
        EnableWindow(owner, true);

        DestroyWindow(m_window);
        SetFocus(IsWindowVisible(previousFocus) ? previousFocus : owner);
        return m_chosen;
    }

private:
    /// The pen is down on the rows.
    struct Press {
        // Where the pen came down, in the window's coordinates.
        int y = 0;
        // The value of m_scroll at that moment, from which a drag is measured.
        int scroll = 0;
        bool isDrag = false;
    };

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_PAINT: Paint(); break;
        case WM_KEYDOWN: OnKeyDown(wParam); break;
        case WM_LBUTTONDOWN: OnPenDown(PenPoint(lParam)); break;
        case WM_MOUSEMOVE: OnPenMove(PenPoint(lParam)); break;
        case WM_LBUTTONUP: OnPenUp(); break;
        case WM_COMMAND: OnCommand(LOWORD(wParam)); break;
        case WM_SETTINGCHANGE: FollowScreen(); break;
        default: break;
        }
        return 0;
    }

    void OnCommand(int command)
    {
        if (command == IDOK) OpenCurrent();
        if (command == IDCANCEL) m_isOver = true;
    }

    // A file ends the picker, and Enter then does nothing. A folder gives no file, so the picker
    // stays open and Enter replaces the list.
    void OpenCurrent()
    {
        m_chosen = m_list.GetCurrentFile();
        m_isOver = m_chosen.has_value();
        m_list.Enter();
        RevealCurrent();
    }

    // Geometry

    RECT GetViewRect() const
    {
        RECT view = GetClientRect(m_window);
        view.top += Units(kPathHeight);
        return view;
    }

    int GetRowsHeight() const { return Count(m_list.GetEntries()) * Units(kRowHeight); }
    // With a view that starts at 22, rows of 28 and a scroll of 28, y = 60 gives 66 / 28, row 2.
    // The result can lie past the last entry, so callers check it.
    int RowAt(int y) const { return (y - GetViewRect().top + m_scroll) / Units(kRowHeight); }

    void ScrollTo(int scroll)
    {
        // The lower bound is applied last: five rows of 28 in a view of 200 give a limit of -60,
        // which has to become 0.
        m_scroll = std::max(0, std::min(scroll, GetRowsHeight() - GetViewRect().Height()));
        InvalidateRect(m_window);
    }

    void RevealCurrent()
    {
        const int top = m_list.GetCurrent() * Units(kRowHeight);
        // Scrolls no further than needed. In a view of 100, row 4 spans 112 to 140, so a scroll of
        // 0 becomes 40. A row above the view pulls the scroll back to its top.
        ScrollTo(std::min(std::max(m_scroll, top + Units(kRowHeight) - GetViewRect().Height()), top));
    }

    void FollowScreen()
    {
        MoveWindow(m_window, GetPickerRect());
        // The window is moved first, because the scroll depends on the new height of the view.
        RevealCurrent();
    }

    // Painting

    void Paint() const
    {
        const WindowDC hdc(m_window);
        const RECT view = GetViewRect();
        const RECT path{view.left, 0, view.right, view.top};
        FillRect(hdc, path, kPathBack);
        SetTextColor(hdc, SystemLook::kMenuFrame);
        DrawShortened(hdc, m_list.GetFolder(), path.Inflated(-Units(kIndent), 0));

        // Keeps a first row that is partly scrolled out from painting over the path.
        const ClipScope clip(hdc, view);
        FillRect(hdc, view, SystemLook::kMenuBack);
        // An empty list gives -1 here, and the loop doesn't run.
        const int last = std::min(RowAt(view.bottom - 1), Count(m_list.GetEntries()) - 1);
        for (int index = RowAt(view.top); index <= last; ++index) {
            const int top = view.top + index * Units(kRowHeight) - m_scroll;
            DrawEntry(hdc, m_list.GetEntries()[index], RECT::At(0, top, view.Width(), Units(kRowHeight)),
                      index == m_list.GetCurrent());
        }
        PaintThumb(hdc, view);
    }

    void PaintThumb(HDC hdc, const RECT& view) const
    {
        const int hidden = GetRowsHeight() - view.Height();
        // Rows that all fit need no thumb, and the division by `hidden` below needs it above zero.
        if (hidden <= 0) return;

        const int height =
            std::max(view.Height() * view.Height() / GetRowsHeight(), Units(kLeastThumbHeight));
        // A view of 200 on rows of 800 has a thumb of 50 and hides 600, so a scroll of 300 puts
        // the thumb 75 below the top. The 64-bit product can't overflow in a long list.
        const int top = view.top + static_cast<int>(int64_t{view.Height() - height} * m_scroll / hidden);
        FillRect(hdc, {view.right - Units(kThumbWidth), top, view.right, top + height},
                 SystemLook::kMenuFrame);
    }

    // Keys and pen

    void OnKeyDown(WPARAM key)
    {
        const int current = m_list.GetCurrent();
        const int last = Count(m_list.GetEntries()) - 1;
        const int page = GetViewRect().Height() / Units(kRowHeight);
        switch (key) {
        // Single steps wrap round at the ends, while the page steps below rely on SetCurrent to
        // stop there.
        case VK_UP: m_list.SetCurrent(current == 0 ? last : current - 1); break;
        case VK_DOWN: m_list.SetCurrent(current == last ? 0 : current + 1); break;
        case VK_VOLUME_UP: m_list.SetCurrent(current - page); break;
        case VK_VOLUME_DOWN: m_list.SetCurrent(current + page); break;
        case VK_LEFT: m_list.Leave(); break;
        case VK_RIGHT: m_list.Enter(); break;
        case VK_RETURN: OpenCurrent(); break;
        // At the root there is nowhere to go up to, so the key closes the picker with nothing
        // chosen.
        case VK_TBACK: m_isOver = !m_list.Leave(); break;
        default: return;
        }
        RevealCurrent();
    }

    void OnPenDown(POINT point)
    {
        // The first test is needed because the division in RowAt rounds towards zero: a point just
        // above the rows would count as row 0.
        if (point.y < GetViewRect().top || RowAt(point.y) >= Count(m_list.GetEntries())) return;

        // With the capture, moves and the release arrive even when the pen leaves the window.
        SetCapture(m_window);
        m_press = Press{.y = point.y, .scroll = m_scroll};
        m_list.SetCurrent(RowAt(point.y));
        InvalidateRect(m_window);
    }

    void OnPenMove(POINT point)
    {
        if (!m_press) return;

        // Once the slack is passed the press stays a drag, even if the pen comes back to its
        // start.
        m_press->isDrag |= std::abs(point.y - m_press->y) > Units(kTapSlack);
        // Measured from the press, not from the last move: down at 100 with a scroll of 40, a pen
        // at 70 gives 70.
        if (m_press->isDrag) ScrollTo(m_press->scroll + m_press->y - point.y);
    }

    void OnPenUp()
    {
        // Taken out first, so that whatever the calls below set off finds no press under way.
        const std::optional<Press> press = std::exchange(m_press, std::nullopt);
        if (!press) return;

        ReleaseCapture();
        // A tap opens the entry that OnPenDown made current; a drag only scrolls.
        if (!press->isDrag) OpenCurrent();
    }

    FolderList m_list;
    HWND m_window = nullptr;
    int m_scroll = 0; ///< How much of the rows lies above the view.
    std::optional<Press> m_press;
    std::optional<std::u16string> m_chosen;
    bool m_isOver = false;
};

} // namespace

std::optional<std::u16string> GetOpenFileName(HWND owner, std::u16string_view title)
{
    return FilePicker().Run(owner, title);
}
