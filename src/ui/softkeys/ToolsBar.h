#pragma once

#include "platform/kernel/Thread.h"
#include "ui/softkeys/TButton.h"

class ZQCCtrlProgress;
class ZQCCtrlText;
struct ZQCDrawnWidget;

/// The bar along the bottom of a page: a left and a right soft key, and one status item between them.
///
///     ZQCToolsBar& bar = CreateToolsBar();
///     bar.SetLeftButton(u"菜单", m_menu);
///     bar.SetRightButton(u"返回", Command::Back);
///
/// A key's command, and the choice from its menu, reach the page as a posted WM_COMMAND.
class ZQCToolsBar final : public ZQCObject {
public:
    explicit ZQCToolsBar(bool singleKey);
    ~ZQCToolsBar() override;

    /// The width of either key, in pixels.
    static int GetKeyWidth();
    static ZQCDrawnWidget PaintBackground(HDC hdc, const RECT& rect);

    // Keys

    void SetLeftButton(std::u16string_view caption, SoftKeyAction action);
    /// Also ends single-key mode.
    void SetRightButton(std::u16string_view caption, SoftKeyAction action);
    void SetLeftIcon(std::u16string_view widget, SoftKeyAction action);
    void SetRightIcon(std::u16string_view widget, SoftKeyAction action);
    void SetLeftCommand(SoftKeyAction action) { m_leftKey.SetAction(action); }
    void SetRightCommand(SoftKeyAction action) { m_rightKey.SetAction(action); }
    /// Gives the right key's place to the status item.
    void SetSingleKey() { m_fSingleKey = true; }

    const ZQCTButton& GetLeftKey() const { return m_leftKey; }

    // Status items: a label, a progress bar, then those that the page adds. On a touch screen none shows
    // beside a right key that has a caption.

    /// Adds an item and shows it.
    template <typename T>
    T* AddStatusItem(std::unique_ptr<T> item)
    {
        T* added = item.get();
        AdoptStatusItem(std::move(item));
        return added;
    }

    /// Shows the next item, and the label after the last.
    void NextStatusText();
    /// Back to the label, with the progress bar empty.
    void Reset();

    void SetStatusText(std::u16string_view text);

    ZQCCtrlProgress& GetProgress() const { return *m_pProgress; }
    void SetProgressText(std::u16string_view text);
    void SetProgressRange(int low, int high, bool stepping);
    void AdvanceProgress();

    /// Writes a text beside the status item for a while, shortened to the room there.
    void ShowTip(std::u16string_view text, Milliseconds duration);

    void OnRemoved() override;
    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void CancelPen() override;

private:
    void AdoptStatusItem(std::unique_ptr<ZQCObject> item);
    ZQCObject* GetShownItem() const;
    void PlaceKeys();
    ZQCTButton* FindKeyAt(int x, int y);
    ZQCObject* FindItemAt(int x, int y) const;
    void Fire(SoftKeyAction action);
    void OpenMenu(ZQCMenuBar& menu);
    /// Paints the item in the middle area and returns the part of it that is left for a tip.
    RECT PaintStatusItem(HDC hdc, ZQCObject& item, const RECT& middle, const ZQCDrawnWidget& background);
    void PaintPressedKey(HDC hdc, const RECT& bar) const;
    void PaintKeys(HDC hdc);
    void OnTipTimer();
    void StopTipTimer();

    ZQCTButton m_leftKey{KeySide::Left};
    ZQCTButton m_rightKey{KeySide::Right};
    ZQCTButton* m_pPressedKey = nullptr;
    bool m_fSingleKey;
    bool m_menuOpen = false;

    std::vector<std::unique_ptr<ZQCObject>> m_vecStatusItems;
    int m_nStatusIndex = 0;
    ZQCCtrlText* m_pStatusLabel = nullptr;
    ZQCCtrlProgress* m_pProgress = nullptr;

    std::u16string m_strTip;
    uintptr_t m_tipTimer = 0; ///< 0 while no tip is shown.
};
