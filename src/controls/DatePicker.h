#pragma once

#include "ui/Object.h"

class ZQCImage;

/// A form's field for a date, which is chosen in a window of the system: a month calendar on a touch
/// screen, a row of year, month and day on a keypad phone.
class ZQCDatePicker : public ZQCObject {
public:
    ZQCDatePicker();
    ~ZQCDatePicker() override;

    /// Shows the window with the field's date, or else today's.
    bool Open();
    /// Takes the date of a window that is shown, and closes it.
    void Commit();

    void OnRemoved() override;
    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void Activate(bool byPen) override;
    void Deactivate() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnLButtonUp(int x, int y) override;

    std::u16string m_strValue; ///< "2009-03-07"; empty until a date is chosen.

private:
    bool IsOpen() const;
    void CreatePicker();
    void ClosePicker();
    RECT GetPickerRect() const;
    void OnPickerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintIcon(HDC hdc, const RECT& box) const;

    HWND m_hwndPicker = nullptr;
    std::shared_ptr<ZQCImage> m_pIcon;
};
