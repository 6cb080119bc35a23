/*
 * Runs one HTTP request at a time, on its own thread or the caller's, and lets other threads
 * cancel it, wait for it or read its response. DownLoad ends the previous job, makes a new one in
 * Start and passes it to HttpAsynProc, whose exchange reports back through listener callbacks. A
 * job counts as running until its result is set under m_state, which is what EndJob and Wait look
 * for. m_control serialises starting and ending and is taken before m_state; a running request
 * needs m_state to finish, so nobody may hold that while waiting for its thread.
 */
#include "net/Http.h"

#include "foundation/TraceScope.h"
#include "net/ConnMgr.h"
#include "net/Url.h"
#include "net/http/HttpExchange.h"
#include "platform/kernel/CodePage.h"
#include "shell/WindowMgr.h"
#include "ui/Page.h"

#include <utility>

/// One request. A waiter keeps it, so that a later request cannot change what it is told.
struct ZQCHttp::Job {
    std::string url;
    ZQCHttpRequest request;
    ZQCHttpOptions options;

    std::stop_source cancel;
    /// It is being ended from outside and says nothing more.
    std::atomic<bool> silenced = false;
    /// Its end has been reported.
    std::atomic<bool> finished = false;

    // Under m_state.
    std::optional<NetResult> result;
    // Lets CancelFromOwnNotice recognise a call that comes from within the request itself.
    std::thread::id runner;
    // Wait returns Success to this thread instead of the job's result.
    std::thread::id canceller;
};

namespace {

void Deliver(const ZQCHttpOptions& options, ZQCSOCKETNOTIFY& notice)
{
    notice.dwRequestId = options.requestId;
    if (options.target && ZQCWindowMgr::IsObjectAlive(options.target)) options.target->OnSocketNotify(notice);
}

} // namespace

ZQCHttp::ZQCHttp() = default;

ZQCHttp::~ZQCHttp()
{
    // Must come first: the running request uses this object's members until it has ended.
    EndJob();
    if (IsLastUser()) g_ConnMgr.Release();
}

NetResult ZQCHttp::DownLoad(std::u16string_view url, const ZQCHttpOptions& options)
{
    DebugPrint("%s %s\n", "ZQCHttp::DownLoad", options.isSecret ? u"***" : url);
    // Reading also resets the flag, so it applies to one call even if that call returns early.
    const bool async = m_fAsync.exchange(true);

    std::unique_lock control(m_control);
    // Checked before EndJob, so a thread that was asked to stop leaves a running request alone.
    if (StopRequested()) {
        m_fStopped = true;
        return NetResult::Cancelled;
    }
    EndJob();
    if (url.empty()) {
        // The request that this one cut short is gone, and nothing is left to wait for.
        const std::lock_guard lock(m_state);
        m_job.reset();
        return NetResult::Failed;
    }

    const std::shared_ptr<Job> job = Start(url, options);
    if (!async) {
        // Released for the length of the request, as Cancel on another thread needs it to cut the
        // request short.
        control.unlock();
        return HttpAsynProc(*job);
    }
    // The lambda shares ownership of the job, which therefore outlives its replacement in m_job.
    m_thread.Start([this, job] {
        if (job->options.lowPriority) LowerThreadPriority();
        HttpAsynProc(*job);
    });
    return NetResult::Success;
}

std::shared_ptr<ZQCHttp::Job> ZQCHttp::Start(std::u16string_view url, const ZQCHttpOptions& options)
{
    auto job = std::make_shared<Job>();
    job->url = ToRequestAddress(url);
    job->request = m_Request;
    job->options = options;

    const std::lock_guard lock(m_state);
    m_fStopped = false;
    m_response = {};
    m_responseUrl.clear();
    m_failure = NetFailure::None;
    // Published before the request runs, so that a Cancel arriving early finds a job to end.
    m_job = job;
    return job;
}

NetResult ZQCHttp::HttpAsynProc(Job& job)
{
    const ZQCTraceScope trace("ZQCHttp::HttpAsynProc");
    const StopScope cancellable(job.cancel);
    {
        const std::lock_guard lock(m_state);
        job.runner = std::this_thread::get_id();
    }

    const ZQCHttpExchange::Listener listener{
        .onResponse = [this](const ZQCHttpResponse& response,
                             std::string_view url) { SetResponse(response, url); },
        .onNotice = [this, &job](ZQCSOCKETNOTIFY& notice) { Notify(job, notice); },
        .onFailure =
            [this, &job](NetFailure failure) {
                const std::lock_guard lock(m_state);
                if (!job.silenced) m_failure = failure;
            }};
    const NetResult result =
        ZQCHttpExchange(job.url, std::move(job.request), job.options, m_Body, listener).Run();

    const std::lock_guard lock(m_state);
    if (!job.silenced) m_strTag.clear();
    // A job that had already reported its end keeps its real result, even if it was silenced
    // afterwards.
    job.result = job.silenced && !job.finished ? NetResult::Cancelled : result;
    m_jobEnded.notify_all();
    return *job.result;
}

void ZQCHttp::Notify(Job& job, ZQCSOCKETNOTIFY& notice)
{
    if (job.silenced) return;
    if (notice.dwCode == ZQCSOCKETNOTIFY::SOCK_CANCEL) m_fStopped = true;
    // Set before the delivery, so that a Cancel arriving during the end notice does not add a
    // SOCK_CANCEL.
    if (notice.IsEnd()) job.finished = true;
    Deliver(job.options, notice);
}

void ZQCHttp::Cancel()
{
    // Going on would make the request's thread wait for its own end.
    if (CancelFromOwnNotice()) return;

    std::unique_lock control(m_control);
    m_fStopped = true;
    const std::shared_ptr<Job> cutShort = EndJob();
    // Recorded even when the job had already ended, so that this thread's next Wait gives Success.
    if (const std::lock_guard lock(m_state); m_job) m_job->canceller = std::this_thread::get_id();
    // Released before the notice, since a target that calls Cancel again would otherwise lock
    // m_control twice.
    control.unlock();

    ZQCSOCKETNOTIFY notice{.dwCode = ZQCSOCKETNOTIFY::SOCK_CANCEL};
    if (cutShort) Deliver(cutShort->options, notice);
}

bool ZQCHttp::CancelFromOwnNotice()
{
    const std::lock_guard lock(m_state);
    if (!m_job || m_job->result || m_job->runner != std::this_thread::get_id()) return false;
    m_fStopped = true;
    m_job->cancel.request_stop();
    return true;
}

std::shared_ptr<ZQCHttp::Job> ZQCHttp::EndJob()
{
    std::unique_lock lock(m_state);
    const std::shared_ptr<Job> job = m_job && !m_job->result ? m_job : nullptr;
    if (job) {
        job->silenced = true;
        // request_stop runs registered callbacks on this thread, so m_state is not held meanwhile.
        // If the job ends in the gap, the predicate below sees its result.
        lock.unlock();
        job->cancel.request_stop();
        lock.lock();
        m_jobEnded.wait(lock, [&] { return job->result.has_value(); });
    }
    lock.unlock();

    m_thread.Join();
    return job && !job->finished ? job : nullptr;
}

NetResult ZQCHttp::Wait(std::optional<Milliseconds> timeout)
{
    std::unique_lock lock(m_state);
    // Holding the job ties this wait to one request, even if another replaces it in m_job.
    const std::shared_ptr<Job> job = m_job;
    if (!job || job->canceller == std::this_thread::get_id()) return NetResult::Success;

    const auto hasEnded = [&] { return job->result.has_value(); };
    if (timeout)
        m_jobEnded.wait_for(lock, CurrentStopToken(), *timeout, hasEnded);
    else
        m_jobEnded.wait(lock, CurrentStopToken(), hasEnded);
    // No result means that the time ran out or this thread was asked to stop.
    return job->result.value_or(NetResult::Cancelled);
}

bool ZQCHttp::AddHeader(std::u16string_view name, std::u16string_view value)
{
    return !name.empty() &&
           m_Request.m_Headers.Set(WideToAnsi(name), WideToAnsi(value), ZQCHttpHeaderList::Mode::Append);
}

void ZQCHttp::SetResponse(const ZQCHttpResponse& response, std::string_view url)
{
    const std::lock_guard lock(m_state);
    // Each further response replaces the one before, so the getters describe the latest.
    m_response = response;
    m_responseUrl = url;
}

int ZQCHttp::GetStatusCode() const
{
    const std::lock_guard lock(m_state);
    return m_response.GetStatusCode();
}

NetFailure ZQCHttp::GetFailure() const
{
    const std::lock_guard lock(m_state);
    return m_failure;
}

std::string ZQCHttp::GetResponseUrl() const
{
    const std::lock_guard lock(m_state);
    return m_responseUrl;
}

std::optional<std::string> ZQCHttp::GetResponseHeader(std::string_view name) const
{
    const std::lock_guard lock(m_state);
    return m_response.Find(name);
}

std::vector<std::string> ZQCHttp::GetResponseHeaders(std::string_view name) const
{
    const std::lock_guard lock(m_state);
    return m_response.FindAll(name);
}

void ZQCHttp::SetTag(std::u16string_view tag)
{
    const std::lock_guard lock(m_state);
    // Start does not touch the tag, so it can be set before DownLoad.
    m_strTag = tag;
}

std::u16string ZQCHttp::GetTag() const
{
    const std::lock_guard lock(m_state);
    return m_strTag;
}
