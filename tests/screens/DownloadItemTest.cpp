#include "screens/downloads/DownloadItem.h"

#include "platform/gdi/Shapes.h"
#include "support/UiTest.h"
#include "ui/skin/Skin.h"

namespace {

/// Stands in for the list, which paints the page's colour behind its rows.
struct Backdrop : ZQCObject {
    void Paint(HDC hdc) override { FillRect(hdc, m_pParent->GetItemRect(), g_clrPage); }
};

using DownloadItemTest = UiTest;

TEST_F(DownloadItemTest, ItsTextsStandOutInEverySkin)
{
    auto* row = page->AddChild(std::make_unique<ZQCDownloadItem>());
    page->AddChild(std::make_unique<Backdrop>());
    row->SetName(u"一个很长很长很长很长很长很长的名字.zip", u"");
    row->SetStateText(u"正在下载");
    row->SetSizeText(u"300K/1.00M");
    row->SetPercent(30);
    row->ReCalc(nullptr, true);

    const auto contrastIn = [&](const RECT& rect) {
        int darkest = 255;
        int lightest = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                const int green = GetGValue(display.Pixel({x, y}));
                darkest = std::min(darkest, green);
                lightest = std::max(lightest, green);
            }
        }
        return lightest - darkest;
    };

    LoadSkin();
    for (const std::u16string& skin : ZQCSkin::GetInstance().GetSkinNames()) {
        LoadSkin(skin);
        display.Run();
        for (const char16_t* text : {u"…", u"正在下载", u"300K"})
            EXPECT_GT(contrastIn(display.FindText(text).value().rect), 90);
    }
}

} // namespace
