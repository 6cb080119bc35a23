/*
 * Supplies the default behaviour that pages, blocks and controls inherit and override in part.
 * Questions of position, width, view and base address climb the parent chain, so the parent
 * pointers must be right before they are asked. Focus and activation are granted only while the
 * object is enabled and shown. Item data, group and forms hang on the object and are let go as it
 * is removed or destroyed.
 */
#include "ui/Object.h"

#include "document/Form.h"
#include "platform/system/Screen.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"
#include "ui/ItemData.h"
#include "ui/Messages.h"
#include "ui/Page.h"

#include <utility>

ZQCObject::ZQCObject(ObjectType type, ControlKind kind) : m_nKind(kind), m_type(type) {}

ZQCObject::~ZQCObject()
{
    // An object can die without OnRemoved, so both steps are repeated here; after it, LeaveGroup
    // finds no group left. The group holds plain pointers, and a member that stayed in it would
    // dangle.
    ZQCWindowMgr::UnregisterObject(this);
    LeaveGroup();
    // A frame's form is the default for the page that is being built; the frame is none of its controls.
    if (m_pForm && !Is(ObjectType::Frame)) m_pForm->RemoveControl(this);
}

void ZQCObject::OnRemoved()
{
    ZQCWindowMgr::UnregisterObject(this);
    LeaveGroup();
}

ZQCObject* ZQCObject::GetRoot()
{
    ZQCObject* root = this;
    while (root->m_pParent)
        root = root->m_pParent;
    return root;
}

bool ZQCObject::IsWithin(const ZQCObject& ancestor) const
{
    for (const ZQCObject* object = this; object; object = object->m_pParent) {
        if (object == &ancestor) return true;
    }
    return false;
}

ZQCPage* ZQCObject::GetPage()
{
    ZQCObject* root = GetRoot();
    // Type tests are exact, so each type that the cast accepts is named here. A tree with another
    // root gives null.
    const bool isPage = root->Is(ObjectType::Page) || root->Is(ObjectType::FavoriteView);
    return isPage ? static_cast<ZQCPage*>(root) : nullptr;
}

ZQCObject* ZQCObject::FindByName(std::u16string_view name)
{
    return m_strName == name ? this : nullptr;
}

std::u16string ZQCObject::GetBaseUrl(bool askParent) const
{
    return askParent && m_pParent ? m_pParent->GetBaseUrl(true) : std::u16string();
}

void ZQCObject::SetItemRect(int x, int y, int width, int height)
{
    m_rcItem = RECT::At(x, y, width, height);
}

void ZQCObject::Move(int x, int y, int width, int height)
{
    m_rcItem = RECT::At(x, y, width, height);
}

RECT ZQCObject::GetAbsRect() const
{
    // m_rcItem is already in the parent's coordinates; offsetting it by the object's own
    // LocalToRoot would add its position twice.
    const POINT origin = m_pParent ? m_pParent->LocalToRoot({}) : POINT{};
    return m_rcItem.Offset(origin.x, origin.y);
}

std::optional<RECT> ZQCObject::GetViewRect() const
{
    return m_pParent ? m_pParent->GetViewRect() : std::nullopt;
}

ViewPos ZQCObject::GetViewPos() const
{
    const RECT rect = GetAbsRect();
    const RECT view = GetViewRect().value_or(RECT{});
    if (rect.top < view.top) return ViewPos::Above;
    return rect.bottom > view.bottom ? ViewPos::Below : ViewPos::Inside;
}

POINT ZQCObject::LocalToRoot(POINT point) const
{
    // With a root parent at x 100, this object at 10 and a point at 3, the parent makes it 103 and
    // this object 113.
    if (m_pParent) point = m_pParent->LocalToRoot(point);
    return {point.x + m_rcItem.left, point.y + m_rcItem.top};
}

int ZQCObject::GetMaxWidth(bool) const
{
    int available = m_pParent ? m_pParent->GetMaxWidth(true) : -1;
    if (available < 0) available = GetScreenWidth();
    // Where the parent offers 240, a request for 300 gives 240, one for 100 gives 100, and a
    // negative one takes all 240.
    return m_nMaxWidth >= 0 ? std::min(m_nMaxWidth, available) : available;
}

void ZQCObject::Activate(bool)
{
    if (m_fEnabled && !m_fHidden) m_fActive = true;
}

LRESULT ZQCObject::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT pen = PenPoint(lParam);
    switch (message) {
    case WM_KEYDOWN: return OnKeyDown(static_cast<int>(wParam));
    case WM_KEYUP: return OnKeyUp(static_cast<int>(wParam));
    case WM_LBUTTONDOWN: OnLButtonDown(pen.x, pen.y); return 1;
    case WM_LBUTTONUP: OnLButtonUp(pen.x, pen.y); return 1;
    default: return 0;
    }
}

bool ZQCObject::HitTest(int x, int y) const
{
    return m_fEnabled && m_fInteractive && !m_fHidden && m_rcItem.Contains(x, y);
}

void ZQCObject::SetFocus()
{
    if (m_fEnabled && !m_fHidden) m_fFocus = true;
    if (m_pFocusGroup) m_pFocusGroup->fFocus = m_fFocus;
}

void ZQCObject::KillFocus()
{
    m_fFocus = false;
    Deactivate();
    if (m_pFocusGroup) m_pFocusGroup->fFocus = m_fFocus;
}

void ZQCObject::SetSelfFocus(ZQCObject*)
{
    // The call climbs to the root before any flag is set, so the focus is set from the root down.
    if (m_pParent) m_pParent->SetSelfFocus(this);
    SetFocus();
    Activate(false);
}

void ZQCObject::FocusAndActivate(bool)
{
    SetFocus();
    Activate(false);
}

ZQCItemData* ZQCObject::GetItemData() const
{
    const auto* reference = ItemAs<ItemReference>(m_pItemData);
    // Only one step is followed. A reference that holds a command id or a menu is itself the
    // result.
    ZQCItemData* const* other = reference ? std::get_if<ZQCItemData*>(&reference->target) : nullptr;
    return other ? *other : m_pItemData;
}

namespace {

/// A record, and the addresses of a link, which pages hold by the ten thousand.
ptrdiff_t CountItemBytes(ZQCItemData* item)
{
    if (!item) return 0;
    const auto text = [](const std::u16string& value) { return value.capacity() * sizeof(char16_t); };
    size_t bytes = sizeof(ZQCItemData);
    if (const auto* link = item->As<ItemLink>()) bytes += text(link->address) + text(link->host);
    if (const auto* picture = item->As<ItemPictureLink>())
        bytes += text(picture->address) + text(picture->largePicture);
    return static_cast<ptrdiff_t>(bytes);
}

} // namespace

void ZQCObject::AddFootprint(ptrdiff_t bytes)
{
    // Unsigned arithmetic wraps, so a count that goes down by what it went up by is exact whatever the order.
    for (ZQCObject* object = this; object; object = object->m_pParent)
        object->m_nFootprint += static_cast<size_t>(bytes);
}

void ZQCObject::SetItemData(std::unique_ptr<ZQCItemData> data)
{
    const ptrdiff_t bytes = CountItemBytes(data.get());
    // The difference from the old count goes up the tree: 200 replaced by 150 adds -50. The
    // remembered figure is used because the old record's texts could have changed since they were
    // counted.
    AddFootprint(bytes - std::exchange(m_nItemBytes, bytes));
    m_pItemData = data.get();
    m_ownedItemData = std::move(data);
}

void ZQCObject::LendItemData(ZQCItemData* data)
{
    m_pItemData = data;
    m_ownedItemData.reset();
}

void ZQCObject::ReportActivation()
{
    // Keep this the last step, as the handler may have removed the object by the time it returns.
    ZQCWindowMgr::SendCall(GetRoot(), WM_CTRL_ACTIVATE, ToParam(this), ToParam(GetItemData()));
}

std::shared_ptr<ZQCMemberGroup> ZQCObject::JoinGroup(std::shared_ptr<ZQCMemberGroup> group)
{
    // Leaving first keeps an object from being listed twice when it rejoins its own group; the
    // parameter keeps that group alive meanwhile.
    LeaveGroup();
    m_pGroup = group ? std::move(group) : std::make_shared<ZQCMemberGroup>();
    m_pGroup->vecMembers.push_back(this);
    return m_pGroup;
}

void ZQCObject::LeaveGroup()
{
    if (m_pGroup) std::erase(m_pGroup->vecMembers, this);
    m_pGroup.reset();
}

ZQCForm* ZQCObject::AddForm(std::unique_ptr<ZQCForm> form)
{
    if (!m_pFormList) m_pFormList = std::make_unique<ZQCFormList>();
    return m_pFormList->AddForm(std::move(form));
}

void ZQCObject::RemoveForm(const ZQCForm* form)
{
    if (m_pFormList) m_pFormList->RemoveForm(form);
}

void ZQCObject::DeleteForms()
{
    // The list owns its forms, so a frame's pointer to one must be cleared before they go.
    if (Is(ObjectType::Frame)) m_pForm = nullptr;
    m_pFormList.reset();
}
