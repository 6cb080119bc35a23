#pragma once

#include "ui/ItemStyle.h"
#include "ui/Object.h"

class ZQCImage;
class ZQCImageTable;

/// The largest that a page shows a picture: the screen less a margin.
SIZE GetPictureBox();
/// How large a page shows a picture that has arrived: in units, or in its own pixels where that would not fit
/// in the box.
SIZE GetShownSize(const ZQCImage& picture);

/// A picture of a page. Until the picture arrives it is an outline with the alternative text; whoever then
/// gives it its size calls AdjustPos to have it placed again.
class ZQCCtrlImage : public ZQCObject {
public:
    ZQCCtrlImage();

    /// The size in which the picture is shown, without the margin. While either is unknown, that is not
    /// positive, both are taken from the picture or the alternative text.
    void SetWidth(int width);
    void SetHeight(int height);

    /// A slot of the frame's table. A picture there wins over one given directly.
    void SetPictureTable(std::shared_ptr<const ZQCImageTable> table) { m_pPictureTable = std::move(table); }
    void SetPictureIndex(int index) { m_nPictureIndex = index; }

    void SetPicture(std::shared_ptr<ZQCImage> picture);
    /// One of the program's own pictures: these are never stretched, and magenta is transparent in them.
    void SetBuiltinPicture(std::shared_ptr<ZQCImage> picture);
    /// The picture that was given directly.
    const std::shared_ptr<ZQCImage>& GetPicture() const { return m_pPicture; }

    /// Whether it shows a slot of this table and has no size of its own, so that it takes its picture's.
    bool AwaitsSizeFrom(const ZQCImageTable& table) const;
    int GetPictureIndex() const { return m_nPictureIndex; }
    /// Takes the size in which a page shows this picture, and has what follows it placed again.
    void FitPicture(const ZQCImage& picture);

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    using ZQCObject::AdjustPos;
    void AdjustPos(ZQCObject* changed) override;
    void OnLButtonUp(int x, int y) override;
    bool OnKeyUp(int key) override;

    std::u16string m_strAlt;
    ZQCItemStyle m_style;
    bool m_fPlaceholder = true; ///< The outline is drawn while there is no picture.
    bool m_fBigPic = false;     ///< There is a larger version, which a marker shows.

private:
    int GetMargin() const { return m_style.nSpacing + m_style.nMargin; }
    std::shared_ptr<ZQCImage> GetShownPicture() const;
    SIZE GetNaturalSize() const;
    void PaintPlaceholder(HDC hdc, const RECT& rect) const;

    std::shared_ptr<const ZQCImageTable> m_pPictureTable;
    std::shared_ptr<ZQCImage> m_pPicture;
    int m_nPictureIndex = -1;
    int m_nPicWidth = 0;
    int m_nPicHeight = 0;
    bool m_fBuiltin = false;
};
