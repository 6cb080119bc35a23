#pragma once

#include "platform/kernel/Thread.h"
#include "screens/TabbedScreen.h"
#include "screens/downloads/SpeedMeter.h"
#include "shell/menu/MenuBar.h"

class ZQCDownloadItem;
class ZQCImageItem;
enum class PromptAnswer;

/// The download screen, which has a browser window to itself: the running downloads, the saved files and
/// the saved pictures. While it exists it also starts waiting downloads and clears finished ones away.
class ZQCFavoriteView final : public ZQCTabbedScreen {
public:
    ZQCFavoriteView();

    void OnRemoved() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;

private:
    struct Thumbnail;

    void OnCreate() override;
    void CreateBars();
    void OnTabShown() override;
    bool OnCommand(int command) override;
    void OnAnswer(PromptAnswer answer, LPARAM question);
    void CloseWindow();
    void GoHome();
    static void InsertRow(ZQCContainer& list, std::unique_ptr<ZQCObject> row, ChildOrder order);

    // The downloads: FavoriteViewTasks.cpp

    void AddTaskRow(int index);
    ZQCDownloadItem& GetTaskRow(int index) const;
    void ShowTask(int index) const;
    void UpdateRows();
    void RemoveFinishedTasks();
    void ShowProgressInTitle(bool show);
    void EnableTaskCommands();
    void DeleteFocusedTask();
    void DeleteAllTasks();

    // The saved files and pictures: FavoriteViewSaved.cpp

    /// Null for a record that is neither.
    ZQCImageItem* AddSavedRow(int index, ChildOrder order);
    void OnRecordAdded(int index);
    void DeleteSavedRow(int index);
    void DeleteAllSavedRows();
    void StartThumbnailThread();
    void ThumbnailThreadProc(const std::vector<std::u16string>& paths);
    void OnThumbnailReady(const Thumbnail& thumbnail);

    ZQCContainer* m_tasks = nullptr; ///< Its rows are in the order of the engine's tasks.
    ZQCContainer* m_files = nullptr;
    ZQCContainer* m_pictures = nullptr;
    ZQCMenuBar m_taskMenu;
    ZQCMenuBar m_savedMenu;
    SpeedMeter m_speed;
    Thread m_thumbnailThread;
};
