#pragma once

#include "platform/gdi/Font.h"
#include "ui/Object.h"
#include "ui/TextHolder.h"

class ZQCCtrlTextEx;
class ZQCImage;
struct ZQCSkinState;

/// A row of a list: a picture, a title beside it and a detail text below the title. The detail has one line
/// unless the row has the focus when it is measured. A row is activated as a whole; when it has a caption,
/// a link in its bottom right corner, only that is.
class ZQCImageItem : public ZQCObject {
public:
    ZQCImageItem();
    ~ZQCImageItem() override;

    void SetPicture(std::shared_ptr<ZQCImage> picture) { m_pImage = std::move(picture); }
    /// `more` follows in the colour of a link.
    void SetTitle(std::u16string_view text, std::u16string_view more = {});
    void SetDetail(std::u16string_view text) { m_detail.SetText(text); }
    void SetCaption(std::u16string_view text, std::unique_ptr<ZQCItemData> data);
    const std::u16string& GetTitle() const { return m_title.GetText(); }
    const std::u16string& GetDetail() const { return m_detail.GetText(); }

    /// Counts only where the skin gives the row no colours.
    void SetTitleColor(COLORREF color) { m_crTitle = color; }
    void SetTitleBold(bool bold) { m_fTitleBold = bold; }

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void ClearReCalc() override;
    using ZQCObject::AdjustPos;
    /// Call after changing a row that is already laid out.
    void AdjustPos(ZQCObject* changed) override;
    int AdjustPos(HDC hdc) override;

    void SetFocus() override;
    void KillFocus() override;
    bool HitTest(int x, int y) const override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    bool OnKeyDown(int /*key*/) override { return !IsEnabled(); }
    bool OnKeyUp(int key) override;

    std::u16string m_strSkinName = u"image_item"; ///< The skin's widget for the row.
    std::u16string m_strTextSkinName;             ///< The widget that colours the texts, if it is another.
    bool m_fNoSeparator = false;

private:
    HFONT GetTitleFont() const;
    HFONT GetDetailFont() const;
    SIZE GetPictureSize() const;
    bool HitsCaption(int x, int y) const;

    void WrapTexts(HDC hdc);
    int MeasureHeight() const;
    void PlaceCaption();

    std::optional<ZQCSkinState> PaintBackground(HDC hdc, const RECT& rect) const;
    void PaintTitle(HDC hdc, const RECT& row, const std::optional<ZQCSkinState>& look) const;
    void PaintDetail(HDC hdc, const RECT& area, const std::optional<ZQCSkinState>& look) const;

    std::shared_ptr<ZQCImage> m_pImage;
    ZQCTextHolder m_title;
    ZQCTextHolder m_detail;
    std::unique_ptr<ZQCCtrlTextEx> m_pCaption;
    size_t m_nTitleSplit = 0; ///< Where the title changes colour.
    COLORREF m_crTitle = kNoColor;
    bool m_fTitleBold = true;
};
