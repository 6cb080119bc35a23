/*
 * Checks that giving back what is lent within an object runs the callbacks of that object and
 * those below it, and leaves the loans of unrelated objects in place.
 */
#include "ui/PageLoans.h"

#include "ui/Object.h"

#include <gmock/gmock.h>

namespace {

using Kind = PageLoans::Kind;

TEST(PageLoans, APageGivesBackWhatIsLentWithinItAndNothingElse)
{
    ZQCObject page;
    ZQCObject inner;
    ZQCObject deeper;
    ZQCObject elsewhere;
    inner.SetParent(&page);
    deeper.SetParent(&inner);
    std::vector<std::string> givenBack;
    const auto lend = [&](const ZQCObject& holder, Kind kind, std::string name) {
        PageLoans::Lend(holder, kind, [&givenBack, name] { givenBack.push_back(name); });
    };
    lend(page, Kind::ScrollTimer, "page's timer");
    lend(deeper, Kind::LayoutThread, "first thread");
    // The same holder and kind again replaces the first loan without running its callback, so the
    // count below is 3.
    lend(deeper, Kind::LayoutThread, "second thread");
    lend(elsewhere, Kind::EditWindow, "elsewhere");
    // A give-back that ends another loan of the page, and lends outside it.
    PageLoans::Lend(inner, Kind::PasteTarget, [&] {
        givenBack.push_back("paste");
        // Forgetting ends the page's timer without a callback, so its name never appears in the
        // list.
        PageLoans::Forget(page, Kind::ScrollTimer);
        lend(elsewhere, Kind::PickerWindow, "made while giving back");
    });
    ASSERT_EQ(PageLoans::CountWithin(page), 3);

    PageLoans::GiveBackWithin(inner);
    EXPECT_THAT(givenBack, testing::ElementsAre("second thread", "paste"));
    EXPECT_EQ(PageLoans::CountWithin(page), 0);
    EXPECT_EQ(PageLoans::CountWithin(elsewhere), 2);

    // The callbacks refer to locals of this test, so the loans have to end before it does.
    PageLoans::GiveBackWithin(elsewhere);
    EXPECT_THAT(givenBack,
                testing::ElementsAre("second thread", "paste", "elsewhere", "made while giving back"));
}

} // namespace
