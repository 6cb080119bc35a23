#include "foundation/Thread.h"

#include "foundation/TraceScope.h"

void ZQCThread::Start(Milliseconds interval)
{
    m_thread.Start([this, interval] { ThreadProc(interval); });
}

void ZQCThread::ThreadProc(Milliseconds interval) const
{
    const ZQCTraceScope trace("ZQCThread::ThreadProc");
    while (Sleep(interval)) {
        if (m_callback() == Next::Finish) return;
    }
}
