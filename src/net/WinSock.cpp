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

/// Guards the log and the variables below.
std::mutex g_mutex;
int g_userCount = 0;
/// The part of this run's counts that the log already has. The network may end and start again in one run.
ZQCTrafficCounts g_booked;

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
    g_ullTodaySent = Less(today.sent, g_booked.sent);
    g_ullTodayRecv = Less(today.received, g_booked.received);
    g_ullMonthSent = Less(month.sent, g_booked.sent);
    g_ullMonthRecv = Less(month.received, g_booked.received);
}

void ZQCWinSock::SaveTraffic()
{
    ZQCXmlDoc log;
    log.Load(GetDataPath(kLogName));

    const ZQCTime now(ZQCTime::GetCurrentTime());
    const ZQCTrafficCounts run{g_ullSentBytes, g_ullRecvBytes};
    const ZQCTrafficCounts unbooked{run.sent - g_booked.sent, run.received - g_booked.received};
    if (log.AddDay(DayKey(now, now.GetDay()), unbooked) && log.Save()) g_booked = run;
}
