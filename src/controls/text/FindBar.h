#pragma once

#include "controls/fields/CtrlField.h"

class ZQCImage;

/// The bar of a touch screen's find in page: close, the search field, previous and next. It is no page's
/// child; the page in front places it, paints it and hands it the pen.
class ZQCFindBar : public ZQCObject {
public:
    ZQCFindBar();

    bool IsSearchField(const ZQCObject* object) const { return object == &m_field; }

    /// While the search field is edited, every key is the bar's but Up and Down, which scroll the page.
    bool TakesKey(int key) const;

    /// A printable character typed while the field is closed opens it, as a tap on it does, and is typed
    /// there. False for any other.
    bool OpenFieldWith(char16_t character);

    /// Marks the matches of `text`, or without one of the field's text, and returns their number.
    int Find(ZQCPage* view, std::u16string_view text = {});
    void FindNext();

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void Move(int x, int y, int width, int height) override;
    std::optional<RECT> GetViewRect() const override { return m_rcItem; }
    /// Searches for what has been typed on WM_CHAR.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(int key) override { return TakesKey(key); }
    /// Enter ends the typing.
    bool OnKeyUp(int key) override;
    void Deactivate() override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void CancelPen() override;
    /// Searches on ViewCommand::ConfirmFind, whose data is the ZQCPage.
    void OnUserNotify(int code, LPARAM data) override;

private:
    enum class Part { None, Close, Previous, Next, Field };

    RECT GetButtonRect(Part button) const;
    Part PartAt(POINT point) const;
    void PlaceField();
    void LeaveField();
    void Act(Part part, POINT point);
    void Close();
    void PaintButton(HDC hdc, Part button, const ZQCImage* icon) const;

    ZQCCtrlField m_field;
    Part m_nPressed = Part::None;
    Part m_nLastButton = Part::None; ///< Has a focus rectangle until the pen next goes down.
};

/// The one bar, made on first use.
ZQCFindBar& GetFindBar();
/// With its search text. The next GetFindBar makes a new bar.
void DestroyFindBar();
