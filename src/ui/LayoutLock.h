#pragma once

/// Holds the one lock under which laid-out objects are read and changed. It is recursive.
///
/// The UI thread holds it while the main window handles a message, so a handler may do what it likes with
/// any control, block or container. Code that runs outside such a handler, like the procedure of another
/// window, starts with
///
///     const LayoutLock lock;
///
/// It comes before every other lock of the program. See layout/README.md.
class LayoutLock {
public:
    /// Waits for one layout pass at most. For the UI thread.
    LayoutLock();
    ~LayoutLock();
    LayoutLock(const LayoutLock&) = delete;
    LayoutLock& operator=(const LayoutLock&) = delete;
};

/// The layout lock as a worker takes it. It lets the UI thread go first and gives up when the worker is
/// asked to stop, so the UI thread may stop the worker while holding the lock.
class WorkerLayoutLock {
public:
    WorkerLayoutLock();
    ~WorkerLayoutLock();
    WorkerLayoutLock(const WorkerLayoutLock&) = delete;
    WorkerLayoutLock& operator=(const WorkerLayoutLock&) = delete;

    /// False when the worker was asked to stop instead of getting the lock.
    explicit operator bool() const { return m_held; }

private:
    bool m_held;
};

/// Lets layout go on while a handler waits, as a nested message loop does: sets aside whatever hold this
/// thread has on the layout lock and takes it back at the end of the scope.
class LayoutUnlock {
public:
    LayoutUnlock();
    ~LayoutUnlock();
    LayoutUnlock(const LayoutUnlock&) = delete;
    LayoutUnlock& operator=(const LayoutUnlock&) = delete;

private:
    int m_depth;
};
