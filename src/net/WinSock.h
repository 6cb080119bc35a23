#pragma once

/// A user of the network. The first one reads the traffic log, and the last one to go writes it.
class ZQCWinSock {
public:
    ZQCWinSock() { Initialize(); }
    ~ZQCWinSock() { DeInitialize(); }
    ZQCWinSock(const ZQCWinSock&) = delete;
    ZQCWinSock& operator=(const ZQCWinSock&) = delete;

protected:
    static bool IsLastUser();

private:
    static void Initialize();
    static void DeInitialize();

    /// Fills the stored totals of net/Traffic.h, and replaces a missing or damaged log by an empty one.
    static void LoadTraffic();
    /// Adds to today's record what this run has not yet booked.
    static void SaveTraffic();
};
