#pragma once

#include "screens/ListScreen.h"

/// The pages visited, newest first. A chosen one opens in the owner.
class ZQCHistoryView final : public ZQCListScreen {
public:
    explicit ZQCHistoryView(ZQCPage* owner);

    void OnRemoved() override;
    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;

private:
    void OnCreate() override;
    bool OnCommand(int command) override;
    void ClearHistory();

    bool m_fHistoryCleared = false;
};
