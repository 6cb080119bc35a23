#include "net/WinSock.h"

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Time.h"
#include "foundation/TraceScope.h"
#include "net/Traffic.h"
#include "net/XmlDoc.h"

#include <mutex>

namespace {

constexpr std::u16string_view kLogName = u"flowlog.xml";

/// Guards the log, the count below and the booked counts.
std::mutex g_mutex;
int g_userCount = 0;

std::string DayKey(const ZQCTime& time, int day)
{
    return Format("%04d%02d%02d", time.GetYear(), time.GetMonth(), day);
}

uint64_t Less(uint64_t total, uint64_t part)
{
    return total - std::min(total, part);
}

} // namespace

bool ZQCWinSock::IsLastUser()
{
    const std::lock_guard lock(g_mutex);
    return g_userCount == 1;
}

void ZQCWinSock::Initialize()
{
    const std::lock_guard lock(g_mutex);
    if (++g_userCount > 1) return;
    const ZQCTraceScope trace("ZQCWinSock::Initialize");
    LoadTraffic();
}

void ZQCWinSock::DeInitialize()
{
    const std::lock_guard lock(g_mutex);
    if (--g_userCount > 0) return;
    const ZQCTraceScope trace("ZQCWinSock::DeInitialize");
    SaveTraffic();
}

void ZQCWinSock::LoadTraffic()
{
    ZQCXmlDoc log;
    if (!log.Load(GetDataPath(kLogName))) log.Save();

    const ZQCTime now(ZQCTime::GetCurrentTime());
    const ZQCTrafficCounts today = log.ReadDay(DayKey(now, now.GetDay()));
    const ZQCTrafficCounts month = log.ReadRange(DayKey(now, 1), DayKey(now, now.GetDay()));
    g_ullTodaySent = Less(today.sent, g_ullBookedSent);
    g_ullTodayRecv = Less(today.received, g_ullBookedRecv);
    g_ullMonthSent = Less(month.sent, g_ullBookedSent);
    g_ullMonthRecv = Less(month.received, g_ullBookedRecv);
}

void ZQCWinSock::SaveTraffic()
{
    // A run that carried nothing since the last booking leaves the log as it is.
    if (g_ullSentBytes == g_ullBookedSent && g_ullRecvBytes == g_ullBookedRecv) return;

    ZQCXmlDoc log;
    log.Load(GetDataPath(kLogName));

    const ZQCTime now(ZQCTime::GetCurrentTime());
    const ZQCTrafficCounts run{g_ullSentBytes, g_ullRecvBytes};
    const ZQCTrafficCounts unbooked{run.sent - g_ullBookedSent, run.received - g_ullBookedRecv};
    if (!log.AddDay(DayKey(now, now.GetDay()), unbooked) || !log.Save()) return;
    g_ullBookedSent = run.sent;
    g_ullBookedRecv = run.received;
}
