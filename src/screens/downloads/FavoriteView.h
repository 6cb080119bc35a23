#pragma once

#include "platform/kernel/Thread.h"
#include "screens/TabbedScreen.h"
#include "screens/downloads/SpeedMeter.h"
#include "shell/menu/MenuBar.h"

class ZQCImageItem;

/// The download screen, which has a browser window to itself: the running downloads, the saved files and
/// the saved pictures. While it exists it also starts waiting downloads and clears finished ones away.
class ZQCFavoriteView final : public ZQCTabbedScreen {
public:
    ZQCFavoriteView();

    void OnRemoved() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;

private:
    static constexpr std::u16string_view kTitle = u"下载";
    static constexpr std::u16string_view kDeleteQuestion = u"是否删除？";
    static constexpr std::u16string_view kDeleteAllQuestion = u"是否全部删除？";

    struct Thumbnail;

    /// What a question was asked about. The prompt does not hold the screen still: by its answer a
    /// download may have added a row, or the tab may have changed.
    struct Question {
        ZQCContainer* list = nullptr;
        const ZQCItemData* record = nullptr; ///< The focused row's, if any.
    };

    void OnCreate() override;
    void CreateBars();
    void OnTabShown() override;
    bool OnCommand(int command) override;
    void AskAboutSaved(int command, std::u16string_view question);
    void AskBefore(int command, ZQCContainer& list, std::u16string_view question);
    void OnConfirmed(int command);
    void CloseWindow();
    void GoHome();
    static void InsertRow(ZQCContainer& list, std::unique_ptr<ZQCObject> row, ChildOrder order);

    // The downloads: FavoriteViewTasks.cpp

    void AddTaskRow(int index);
    void OnTaskAdded(int index);
    void EnableTaskCommands();
    void UpdateRows();
    void ShowLastProgress();
    void ShowTasks();
    void RemoveFinishedTasks();
    void ShowProgressInTitle(bool show);
    void StartFocusedTask();
    void PauseFocusedTask();
    void DeleteFocusedTask();
    void DeleteAllTasks();

    // The saved files and pictures: FavoriteViewSaved.cpp

    /// Null for a bad index.
    ZQCImageItem* AddSavedRow(int index, ChildOrder order);
    void OnRecordAdded(int index);
    void DeleteSavedRow(ZQCContainer& list, int index);
    void DeleteSavedRecord(ZQCContainer& list, const ZQCItemData* record);
    void DeleteAllSavedRows(ZQCContainer& list);
    void StartThumbnailThread();
    void ThumbnailThreadProc(const std::vector<std::u16string>& paths);
    void OnThumbnailReady(const Thumbnail& thumbnail);

    ZQCContainer* m_tasks = nullptr; ///< Its rows are in the order of the engine's tasks.
    ZQCContainer* m_files = nullptr;
    ZQCContainer* m_pictures = nullptr;
    ZQCMenuBar m_taskMenu;
    ZQCMenuBar m_savedMenu;
    SpeedMeter m_speed;
    Question m_asked;
    Thread m_thumbnailThread;
};
