/*
 * Checks how a ZQCObject derives its position, width limit and focus from the objects it is linked
 * to, using an outer and an inner object set below the page of UiTest.
 */
#include "ui/Object.h"

#include "support/UiTest.h"

#include <gmock/gmock.h>

namespace {

class Object : public UiTest {
protected:
    Object()
    {
        outer.SetParent(page);
        inner.SetParent(&outer);
    }

    ZQCObject outer;
    ZQCObject inner;
};

} // namespace

TEST_F(Object, IsPlacedAndLimitedByItsAncestors)
{
    outer.SetRect({10, 20, 200, 200});
    inner.SetRect({1, 2, 31, 42});
    EXPECT_EQ(inner.GetAbsRect(), (RECT{11, 22, 41, 62}));
    EXPECT_EQ(inner.GetViewPos(), ViewPos::Inside);
    inner.SetRect({0, 0, 30, 5000});
    EXPECT_EQ(inner.GetViewPos(), ViewPos::Below);
    // The absolute top is now 20 - 21 = -1. The object sticks out at both ends, and Above wins.
    inner.SetRect({0, -21, 30, 5000});
    EXPECT_EQ(inner.GetViewPos(), ViewPos::Above);

    inner.m_nMaxWidth = 5000;
    EXPECT_EQ(inner.GetMaxWidth(false), page->GetItemRect().Width());
    outer.m_nMaxWidth = 90;
    EXPECT_EQ(inner.GetMaxWidth(false), 90);
}

TEST_F(Object, SharesItsFocusWithItsLinkAndLeavesItsGroupWhenItGoes)
{
    inner.m_pFocusGroup = std::make_shared<ZQCFocusGroup>();
    inner.SetSelfFocus(nullptr);
    EXPECT_TRUE(inner.m_pFocusGroup->fFocus && outer.HasFocus());
    inner.KillFocus();
    inner.Hide();
    inner.SetFocus();
    EXPECT_FALSE(inner.m_pFocusGroup->fFocus);

    const std::shared_ptr<ZQCMemberGroup> group = inner.JoinGroup(nullptr);
    // The temporary object dies at the end of this statement; a pointer left behind in vecMembers
    // would dangle.
    ZQCObject().JoinGroup(group);
    EXPECT_THAT(group->vecMembers, testing::ElementsAre(&inner));
}
