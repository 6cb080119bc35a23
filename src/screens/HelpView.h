#pragma once

#include "screens/ListScreen.h"

/// The version, the shortcuts or gestures, and a link to the browser's forum, which opens in the owner.
class ZQCHelpView final : public ZQCListScreen {
public:
    explicit ZQCHelpView(ZQCPage* owner);

    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;

private:
    void OnCreate() override;
    void AddForumLink();
    void AddChapter(std::u16string_view heading, std::span<const std::u16string_view> lines);
};
