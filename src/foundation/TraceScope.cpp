#include "foundation/TraceScope.h"

#include "foundation/Format.h"
#include "platform/kernel/Thread.h"

std::atomic<int> g_nTraceDepth = 0;

ZQCTraceScope::ZQCTraceScope(std::string_view name) : m_name(name)
{
    if (!IsDebugOutputEnabled()) return;
    m_depth = g_nTraceDepth;
    DebugPrint(">>[%d|%d|%08X]%s\n", m_depth, g_nTraceDepth.load(), GetCurrentThreadId(), m_name);
    m_start = GetTickCount();
    ++g_nTraceDepth;
}

ZQCTraceScope::~ZQCTraceScope()
{
    if (!IsDebugOutputEnabled()) return;
    const int depth = --g_nTraceDepth;
    DebugPrint("<<[%d|%d|%08X]%s[%s]\n", m_depth, depth, GetCurrentThreadId(), m_name,
               FormatElapsedTime(GetTickCount() - m_start));
}

void ZQCTraceScope::Trace(std::string_view message) const
{
    if (!IsDebugOutputEnabled()) return;
    DebugPrint("\t[%d|%d]%s:%s[%s]\n", m_depth, g_nTraceDepth.load(), m_name, message,
               FormatElapsedTime(GetTickCount() - m_start));
}

std::string FormatElapsedTime(uint32_t milliseconds)
{
    const uint32_t seconds = milliseconds / 1000;
    return Format("%02d:%02d:%03d", seconds / 60 % 60, seconds % 60, milliseconds % 1000);
}
