#pragma once

#include "ui/Object.h"

class ZQCFrame;
class ZQCHttp;
class ZQCToolsBar;
struct ZQCSOCKETNOTIFY;

/// The way in which the pen drags a page aside.
enum class Swipe { Right, Left };

/// A full screen: the browser view, a secondary screen or a prompt. It sits at the main window's origin,
/// holds its children and bottom bars, and decides which of them gets the keys and the pen.
class ZQCPage : public ZQCObject {
public:
    explicit ZQCPage(bool showTitleBar);
    ~ZQCPage() override;

    void OnRemoved() override;
    void Paint(HDC hdc) override;
    void SetFont(int fontCode) override;
    void Move(int x, int y, int width, int height) override;
    std::optional<RECT> GetViewRect() const override { return GetAbsRect(); }
    void Enable(bool enable) override;
    /// Another page covers this one: cancels the press and ends any editing.
    void Deactivate() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    /// The focused child, or the tab bar or find bar after a tap on it.
    ZQCObject* GetFocusObj() override { return m_pFocusObj; }

    // Children. The first is painted on top and gets the pen first.

    template <typename T>
    T* AddChild(std::unique_ptr<T> child, ChildOrder order = ChildOrder::Last)
    {
        T* added = child.get();
        m_ownedChildren.push_back(std::move(child));
        AttachChild(*added, order);
        return added;
    }

    /// Shows an object that stays its owner's. The owner removes it before freeing it.
    void AttachChild(ZQCObject& child, ChildOrder order = ChildOrder::Last);
    /// Discards an added child and lets go of an attached one. The focus passes to the first child.
    virtual void RemoveChild(ZQCObject* child);
    void RemoveAll();
    void MoveToFront(ZQCObject* child);
    void MoveToEnd(ZQCObject* child);
    /// Focuses and activates a child without telling the one that had the focus.
    virtual void SetFocusObj(ZQCObject* child);
    const std::vector<ZQCObject*>& GetChildren() const { return m_vecChildren; }

    // Bars and title

    /// The soft-key bar, made on first use.
    ZQCToolsBar& CreateToolsBar(bool singleKey = false);
    /// A second bottom bar, made on first use, that takes the soft-key bar's place while it is shown.
    ZQCToolsBar& CreateStatusBar();
    ZQCToolsBar* GetToolsBar() const { return m_pToolsBar.get(); }
    ZQCToolsBar* GetStatusBar() const { return m_pStatusBar.get(); }

    void ShowTitleBar(bool show);
    /// Whether the current frame is a start page's.
    bool ShowsStartPage() const;
    /// Whether that start page has its tabs, which take the title bar's place. One without them has the title
    /// bar.
    bool ShowsStartTabs() const;
    /// With `update`, a page in front also shows the title in the caption and the title bar.
    void SetTitle(std::u16string_view title, bool update);
    const std::u16string& GetTitle() const { return m_strTitle; }

    // What derived pages answer to

    /// Called on the request's thread.
    virtual void OnSocketNotify(ZQCSOCKETNOTIFY&) {}
    virtual void OnItemActivate(ZQCObject* /*control*/, ZQCItemData* /*data*/) {}
    /// The window tab bar came or went.
    virtual void ReLayout() {}
    /// The skin changed.
    virtual void InitMenuIcons() {}
    virtual void BeginSlide(Swipe) {}
    virtual void SetSlideOffset(int /*x*/, int /*y*/) {}
    virtual void EndSlide() {}
    virtual ZQCFrame* GetCurFrame() const { return nullptr; }
    /// The frame whose content is all that moves when it scrolls, with nothing painted over it but what
    /// it paints itself; null when there is none. A paint after a mere scroll of it may move its pixels.
    virtual const ZQCFrame* GetScrolledFrame() const { return nullptr; }

    /// Whether a control has reported its activation since the pen last went down.
    bool IsItemActivated() const { return m_fItemActivated; }

    // The window manager sets these when it pushes the page.

    ZQCHttp* m_pHttp = nullptr;
    int m_nWindowIndex = -1;

    /// The input panel's button is kept out of sight while this page is on top.
    bool m_fHideSipButton = true;

protected:
    /// Paints the children and the bars.
    void OnPaint(HDC hdc);

    std::u16string m_strTitle;
    ZQCObject* m_pFocusObj = nullptr;
    std::unique_ptr<ZQCToolsBar> m_pToolsBar;
    std::unique_ptr<ZQCToolsBar> m_pStatusBar;
    POINT m_ptPenDown;
    POINT m_ptPen;              ///< Where the pen last moved or came up.
    bool m_fSubScreen = false;  ///< Has neither the window tab bar nor the find bar.
    bool m_fBarCapture = false; ///< The pen went down on a bottom bar.
    bool m_fItemActivated = false;
    bool m_fShowTitleBar = false;

private:
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    ZQCObject* EnabledFocus() const;
    bool MoveFocus(Direction direction);
    ZQCObject* PressTarget(int x, int y);
    void FocusPressed(ZQCObject* target);
    static void ActivatePressedAgain(ZQCObject& focused);
    void CancelPress();
    bool HasFindBar() const;
    ZQCToolsBar* VisibleBar() const;
    std::unique_ptr<ZQCToolsBar> MakeBar(bool singleKey);
    void Dock(ZQCToolsBar& bar) const;
    void PaintTitleBar(HDC hdc) const;

    std::vector<ZQCObject*> m_vecChildren;
    std::vector<std::unique_ptr<ZQCObject>> m_ownedChildren;
};
