#pragma once

enum class DownloadState {
    Waiting = 0, ///< For a free slot.
    Running = 1,
    Paused = 2,
    Done = 3, ///< The file is there under its final name.
    Error = 4
};
