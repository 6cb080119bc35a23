#pragma once

#include "platform/Types.h"

#include <optional>

class ZQCForm;
class ZQCFormList;
class ZQCItemData;
class ZQCObject;
class ZQCPage;
struct ZQCTextMatch;

/// What type tests compare. A class that names no type of its own keeps its base's, and a test is
/// exact: a frame is not a Container, and neither of them is a Block.
enum class ObjectType : uint8_t {
    Object,
    Page,
    FavoriteView,
    ToolsBar,
    TButton,
    LableCtrl,
    CtrlText,
    CtrlProgress,
    CtrlTextEx,
    CtrlField,
    FieldEx,
    CtrlImage,
    CtrlLine,
    CtrlAnchor,
    CtrlCheckBox,
    CtrlRadio,
    CtrlButton,
    ComboBox,
    ListBox,
    DatePicker,
    LinkGroup,
    ImageItem,
    Block,
    Container,
    Frame,
};

/// The element of a compiled page that a control shows; the values are the element ids.
enum class ControlKind : uint16_t {
    Text = 1,
    Picture = 2,
    Line = 3,
    Field = 9,
    CheckBox = 15,
    Radio = 18,
    DatePicker = 24,
    Anchor = 25,
    Reset = 26,
    Submit = 27,
    FilePicker = 28,
    Button = 32,
    List = 0xF001,
    None = 0xFFFF,
};

/// Bits of ZQCObject::m_nAlign.
namespace Align {
enum : int { Left = 0x01, Right = 0x02, Top = 0x04, Bottom = 0x08, Centre = 0x10, Middle = 0x20 };
}

/// Where a new child goes among the others.
enum class ChildOrder { First, Last };

/// The way in which the focus travels.
enum class Direction { Up, Down };

/// Where an object lies against its view.
enum class ViewPos { Above, Inside, Below };

/// The focus shared by the runs and pictures of one link, which show it together.
struct ZQCFocusGroup {
    bool fFocus = false;
};

/// Objects that belong together, such as the radio buttons of one choice.
struct ZQCMemberGroup {
    std::vector<ZQCObject*> vecMembers;
};

/// The root of everything on the screen: pages, bars, blocks and controls. None is a window of the
/// platform; all paint into the main window and get their input from their parent.
///
/// Objects live on the UI thread, but a container's layout thread measures and places the
/// container's descendants while it holds the LayoutLock.
class ZQCObject {
public:
    /// For m_nMaxWidth and m_nFixedHeight: the object measures itself.
    static constexpr int kAutomatic = -1;

    explicit ZQCObject(ObjectType type = ObjectType::Object, ControlKind kind = ControlKind::None);
    virtual ~ZQCObject();
    ZQCObject(const ZQCObject&) = delete;
    ZQCObject& operator=(const ZQCObject&) = delete;

    bool Is(ObjectType type) const { return m_type == type; }
    ObjectType GetType() const { return m_type; }
    std::u16string_view GetObjectName() const { return m_strObjName; }

    // Life and family

    /// Builds a page's contents. The window manager calls it when it pushes the page.
    void Create() { OnCreate(); }

    /// Called once by ZQCWindowMgr::Discard, which frees the object later. Whatever others could notice
    /// ends here: threads, requests, hooks, the edit window; stores are saved. An override tells its
    /// children and calls its base, which takes the object out of the live registry.
    /// At the exit, the objects within a discarded container are not told. What an override lets go of
    /// beyond the page must therefore be lent through PageLoans where it is taken, which the page gives back
    /// as it is left; only the views, which are always told, save stores.
    virtual void OnRemoved();

    ZQCObject* GetParent() const { return m_pParent; }
    void SetParent(ZQCObject* parent) { m_pParent = parent; }

    /// The bytes that the object and what it holds take: itself, its item data, and in a block every object
    /// below it with the texts, line pieces and item data of each. It is counted as they are made and
    /// changed, not measured, so it costs nothing to ask. Changes under the LayoutLock.
    size_t GetFootprint() const { return m_nFootprint; }
    /// The object holds that many bytes more, or with a negative number fewer; so does every block around
    /// it. Each class counts what it allocates itself.
    void AddFootprint(ptrdiff_t bytes);
    ZQCObject* GetRoot();
    /// True for the object itself and for whatever lies inside it, however deep.
    bool IsWithin(const ZQCObject& ancestor) const;
    /// The root, when that is a page.
    ZQCPage* GetPage();

    virtual ZQCObject* FindByName(std::u16string_view name);
    virtual ZQCObject* FindAnchor(std::u16string_view /*name*/) { return nullptr; }
    /// The address that links resolve against: that of the nearest frame that has one.
    virtual std::u16string GetBaseUrl(bool askParent) const;

    // Painting and layout

    virtual void Paint(HDC) {}
    virtual void SetFont(int fontCode) { m_nFontCode = fontCode; }

    /// Measures the object and lays out its children.
    virtual void ReCalc(HDC, bool /*force*/) { m_fReCalc = true; }
    /// Despite its name, true when the object is laid out and nothing needs doing.
    bool NeedReCalc() const { return m_fReCalc; }
    virtual void ClearReCalc() { m_fReCalc = false; }
    /// Stops the layout threads in and below the object.
    virtual void StopCalc() {}

    /// A request that travels up: `changed` has a new size and must be placed again.
    virtual void AdjustPos(ZQCObject* /*changed*/) {}
    /// Measures the object again and returns by how much its height grew.
    virtual int AdjustPos(HDC) { return 0; }
    /// A notice that travels up: `changed` has grown by `growth`, and what follows it must move.
    virtual void AdjustPos(ZQCObject* /*changed*/, int /*growth*/) {}

    // Geometry

    /// In the parent's coordinates.
    const RECT& GetItemRect() const { return m_rcItem; }
    void SetRect(const RECT& rect) { m_rcItem = rect; }
    virtual void SetItemRect(int x, int y, int width, int height);
    /// As SetItemRect; pages and containers also place their parts again.
    virtual void Move(int x, int y, int width, int height);

    /// In the page's coordinates.
    virtual RECT GetAbsRect() const;
    /// The visible part of the page or container that shows the object, in the page's coordinates.
    virtual std::optional<RECT> GetViewRect() const;
    ViewPos GetViewPos() const;
    /// From the coordinates of this object's children to those of the page.
    virtual POINT LocalToRoot(POINT point) const;
    /// The width that the object may take, or with `inner` the width that its children may.
    virtual int GetMaxWidth(bool inner) const;

    // State

    virtual void Enable(bool enable) { m_fEnabled = enable; }
    bool IsEnabled() const { return m_fEnabled; }
    virtual void Hide() { m_fHidden = true; }
    virtual void Show() { m_fHidden = false; }
    bool IsHidden() const { return m_fHidden; }
    /// `byPen` is set when a tap activates the object, clear when the focus merely arrives.
    virtual void Activate(bool byPen);
    virtual void Deactivate() { m_fActive = false; }

    // Input. Pen positions are in the parent's coordinates.

    /// Non-zero when the message was handled.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool OnKeyDown(int /*key*/) { return false; }
    virtual bool OnKeyUp(int /*key*/) { return false; }

    virtual bool HitTest(int x, int y) const;
    virtual void OnLButtonDown(int /*x*/, int /*y*/) { m_fPenDown = true; }
    virtual void OnLButtonUp(int /*x*/, int /*y*/) { m_fPenDown = false; }
    virtual void OnMouseMove(int /*x*/, int /*y*/) {}
    virtual void CancelPen() { m_fPenDown = false; }
    bool IsPenDown() const { return m_fPenDown; }
    /// Whether the pen is dragging the object's own scroll bar.
    virtual bool GetDragMode() const { return false; }
    /// The deepest object under the pen.
    virtual ZQCObject* GetCurObj() { return this; }

    /// A notice whose code and data the sender and the receiver agree on.
    virtual void OnUserNotify(int /*code*/, LPARAM /*data*/) {}

    // Focus

    virtual bool CanFocus() const { return m_fInteractive && IsEnabled() && !IsHidden(); }
    bool HasFocus() const { return m_fFocus; }
    virtual void SetFocus();
    virtual void KillFocus();
    /// Takes the focus as it arrives: a block gives it to its first child going down, its last going up.
    virtual void SetFocusFrom(Direction) { SetFocus(); }
    /// Focuses the object and every ancestor; a block remembers `child` as its focused one.
    virtual void SetSelfFocus(ZQCObject* child);
    virtual void SetFocusIndex(int /*childIndex*/) { SetFocus(); }
    virtual void FocusAndActivate(bool backward);
    /// Drops the focus of the whole subtree.
    virtual void LoseFocus() { KillFocus(); }
    virtual ZQCObject* GetFocusObj() { return this; }
    virtual ZQCObject* GetNextFocus() { return this; }
    virtual ZQCObject* GetPrevFocus() { return this; }
    /// The index of a child in view that could take the focus, or -1.
    virtual int FindFocusInView(bool /*fromEnd*/) { return -1; }

    virtual bool CanEnter() const { return false; }
    virtual void EnterBlock() { m_fEnterBlock = true; }
    virtual void LeaveBlock() { m_fEnterBlock = false; }
    /// With `real`, a block that merely passes the focus to its children does not count as entered.
    virtual bool IsEnterBlock(bool /*real*/) const { return m_fEnterBlock; }

    // Find in page

    /// Marks every occurrence and returns their number. `first` takes the first one unless it is set.
    virtual int FindText(std::u16string_view /*text*/, ZQCTextMatch*& /*first*/) { return 0; }
    virtual ZQCTextMatch* GetNextLink(ZQCTextMatch*& /*current*/, ZQCTextMatch*& /*first*/)
    {
        return nullptr;
    }
    virtual ZQCTextMatch* GetPrevLink(ZQCTextMatch*& /*current*/, ZQCTextMatch*& /*first*/)
    {
        return nullptr;
    }

    // Text selection

    /// The container in which a selection is being dragged.
    virtual ZQCObject* GetSelectionOwner() { return nullptr; }
    /// From where the drag began to where it is, in the page's coordinates; not normalised.
    virtual std::optional<RECT> GetSelRect() const { return std::nullopt; }
    bool HasSelection() const { return m_fSelected; }
    virtual void ClearSelection(bool /*withChildren*/) { m_fSelected = false; }
    virtual bool HasSelText() const { return false; }
    /// Appends the selected text.
    virtual void GetSelText(std::u16string& /*text*/) const {}

    // What the object stands for

    /// The attached record, or the one that it refers to.
    ZQCItemData* GetItemData() const;
    void SetItemData(std::unique_ptr<ZQCItemData> data);
    /// Attaches a record that stays its owner's and must outlive the attachment.
    void LendItemData(ZQCItemData* data);
    /// Sends WM_CTRL_ACTIVATE with the item data to the page. The handler may remove this object.
    void ReportActivation();

    intptr_t GetUserData() const { return m_nUserData; }
    void SetUserData(intptr_t data) { m_nUserData = data; }

    /// Joins the group, or a new one when given none, and returns it.
    std::shared_ptr<ZQCMemberGroup> JoinGroup(std::shared_ptr<ZQCMemberGroup> group);

    ZQCForm* AddForm(std::unique_ptr<ZQCForm> form);
    void RemoveForm(const ZQCForm* form);
    void DeleteForms();
    /// Null until a form is added.
    ZQCFormList* GetFormList() const { return m_pFormList.get(); }

    // The builders and the line flow set these directly.

    std::u16string m_strName; ///< What FindByName compares.
    RECT m_rcItem;
    int m_nMaxWidth = kAutomatic; ///< Requested width. A block reads other negative values as percentages.
    int m_nFixedHeight = kAutomatic;
    int m_nAlign = Align::Left | Align::Bottom;
    int m_nFontCode = 0;    ///< 0 takes the parent's when the object is added.
    int m_nFocusOffset = 0; ///< How far the view is about to scroll, while a block hands the focus in.
    ZQCForm* m_pForm = nullptr;
    std::shared_ptr<ZQCFocusGroup> m_pFocusGroup;
    ControlKind m_nKind;
    bool m_fInteractive = true; ///< Takes the pen and the focus.
    bool m_fInline = false;     ///< Continues the current line instead of starting one.
    bool m_fFillLine = false;   ///< Is stretched over the rest of its line.
    bool m_fLineSpace = true;   ///< Keeps the line spacing between itself and the line before.
    bool m_fInCollapsible = false;
    bool m_fReCalc = false; ///< Is laid out.
    bool m_fActive = false; ///< Is pressed, open or being edited.

protected:
    virtual void OnCreate() {}

    ObjectType m_type;
    bool m_fFocus = false;
    bool m_fEnabled = true;
    bool m_fHidden = false;
    bool m_fPenDown = false;
    bool m_fSelected = false;
    bool m_fEnterBlock = false;
    std::u16string_view m_strObjName = u"ZQCObject"; ///< A literal.
    ZQCObject* m_pParent = nullptr;
    std::shared_ptr<ZQCMemberGroup> m_pGroup;
    size_t m_nFootprint = sizeof(ZQCObject); ///< See GetFootprint. A derived class adds its own size.

private:
    friend class ZQCWindowMgr;

    void LeaveGroup();

    /// Is in the live registry. Most objects never are, and so have nothing to leave it for.
    mutable bool m_fRegistered = false;

    intptr_t m_nUserData = 0;
    ZQCItemData* m_pItemData = nullptr;
    std::unique_ptr<ZQCItemData> m_ownedItemData;
    ptrdiff_t m_nItemBytes = 0; ///< What the owned record was counted as.
    std::unique_ptr<ZQCFormList> m_pFormList;
};
