#pragma once

#include "ui/Object.h"

class ZQCImage;

/// A picture at its own size on a black ground. The pen and the arrow keys move one that does not fit.
class ZQCImagePane final : public ZQCObject {
public:
    ZQCImagePane();
    ~ZQCImagePane() override;

    /// False, with the pane left empty, when the file does not decode.
    bool SetImageData(ByteView file);
    /// Writes the file as it was given. An empty pane has none.
    bool SaveToFile(std::u16string_view path) const;

    /// Moves the picture to the right and down, until its edge meets the pane's.
    void ScrollBy(int dx, int dy);

    void Paint(HDC hdc) override;
    /// Shows the middle of the picture again.
    void Move(int x, int y, int width, int height) override;
    void OnLButtonDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    bool OnKeyDown(int key) override;

private:
    /// By how much the picture is larger than the pane; 0 where it fits.
    SIZE GetOverhang() const;
    void Centre();

    std::unique_ptr<ZQCImage> m_pPicture;
    Bytes m_file;
    POINT m_scroll; ///< Where the part that shows starts in the picture.
    POINT m_ptPen;
};
