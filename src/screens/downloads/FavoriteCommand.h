#pragma once

/// The download screen's own commands. For its windows it uses those of ViewCommand.
namespace FavoriteCommand {
enum : int {
    DeleteSaved = 518,
    DeleteAllSaved = 519,
    StartTask = 522,
    PauseTask = 523,
    DeleteTask = 524,
    DeleteAllTasks = 525,
};
}
