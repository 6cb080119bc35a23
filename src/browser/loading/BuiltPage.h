#pragma once

#include "shell/LiveRegistry.h"

#include <memory>

class ZQCFrame;
class ZQCFrameBase;
class ZQCImageTable;

/// The page that an answer has built, for what arrives later. The user may have moved on by then, and the
/// frame may have been dropped or given to another page.
class BuiltPage {
public:
    /// Nothing has been built.
    BuiltPage() = default;
    /// What the frame, or the start page's current tab, holds now.
    explicit BuiltPage(ZQCFrame& frame);

    /// Null once the page is gone.
    ZQCFrame* GetFrame() const;
    /// The frame that holds the controls and the address: on the start page the tab's.
    ZQCFrameBase* GetContent() const;
    int GetTab() const { return m_tab; }
    /// Outlives the page. Null when nothing has been built.
    const std::shared_ptr<ZQCImageTable>& GetPictures() const { return m_pictures; }

private:
    ZQCFrame* m_frame = nullptr;
    LiveRef m_life;
    int m_tab = 0;
    std::shared_ptr<ZQCImageTable> m_pictures; ///< Every page gets a new table, so it tells them apart.
};
