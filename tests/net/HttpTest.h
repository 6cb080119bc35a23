/*
 * Gives the network tests a target that records the notices it gets and a fixture that runs
 * requests of one ZQCHttp object against it. Fetch clears the record, starts the request and
 * waits, so a test reads codes, body and file once the request has ended. FetchToFile does the
 * same after writing the file that the download continues.
 */
#pragma once

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "net/Http.h"
#include "shell/WindowMgr.h"
#include "support/ScriptedServer.h"
#include "support/UiTest.h"
#include "ui/Page.h"

#include <gmock/gmock.h>

using Answers = std::vector<std::string>;
using Peer = ScriptedServer::Peer;

/// Writes down its notices.
class RecordingTarget : public ZQCPage {
public:
    RecordingTarget() : ZQCPage(false) {}

    void OnSocketNotify(ZQCSOCKETNOTIFY& notice) override
    {
        notices.push_back(notice);
        // The text behind pszUrl need not outlive this call, so the record drops it and url keeps
        // a copy.
        notices.back().pszUrl = {};
        url = notice.pszUrl;
        // The handler comes after the recording, so what it writes into the notice, such as
        // bContinue, does not show in the record.
        if (onNotice) onNotice(notice);
    }

    /// In hexadecimal, with a run of SOCK_DATA as one: "2 5 3 0".
    std::string Codes() const
    {
        std::string codes;
        // The space in " 3" keeps a longer code that merely ends in 3 from passing for data. The
        // notices 2, 5, 3, 3, 0 give " 2 5 3 0", and the first space is cut off at the end.
        for (const ZQCSOCKETNOTIFY& notice : notices)
            if (notice.dwCode != ZQCSOCKETNOTIFY::SOCK_DATA || !codes.ends_with(" 3"))
                codes += Format(" %X", notice.dwCode);
        return codes.empty() ? codes : codes.substr(1);
    }

    std::vector<ZQCSOCKETNOTIFY> notices;
    std::string url;
    std::function<void(ZQCSOCKETNOTIFY&)> onNotice;
};

class HttpTest : public UiTest {
protected:
    /// Gives the device another device.ini.
    void Configure(std::string_view deviceIni);

    /// Runs a request on its own thread, to its end.
    NetResult Fetch(std::u16string_view url, ZQCHttpOptions options = {})
    {
        target.notices.clear();
        options.target = &target;
        const NetResult started = http.DownLoad(url, options);
        return started == NetResult::Success ? http.Wait() : started;
    }

    /// Into a file that holds `present` at first.
    NetResult FetchToFile(std::u16string_view url, std::string_view present, ZQCHttpOptions options = {})
    {
        options.file = FilePath();
        EXPECT_TRUE(ReplaceFile(options.file, AsBytes(present)));
        return Fetch(url, options);
    }

    std::string Body() const { return std::string(AsText(http.m_Body.Snapshot().bytes)); }
    static std::u16string FilePath() { return GetDataPath(u"download.tmp"); }
    static std::string FileContent()
    {
        // A missing file reads as an empty one.
        return std::string(AsText(GetFileData(FilePath()).value_or(Bytes{})));
    }

    // Declared before http and so destroyed after it, which keeps the target alive while the
    // request object goes.
    RecordingTarget target;
    ZQCHttp http;
};

/// Bytes in which a misplaced piece shows.
inline std::string Pattern(size_t size)
{
    std::string bytes(size, 0);
    // i * 7 alone would repeat every 256 bytes. The second term shifts it: byte 0 is 0, while byte
    // 256 is 1792 + 1, stored as 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}
