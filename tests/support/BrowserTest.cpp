/*
 * Prepares a device folder, runs the program on it and passes the test's steps on to the Drive.
 * Configure and Write work on files under the root and can be used before the program runs.
 * OpenSample, Click and Shows use `drive`, so Launch or Start has to come first.
 */
#include "support/BrowserTest.h"

#include "foundation/Format.h"
#include "platform/kernel/Thread.h"
#include "ui/ViewCommand.h"

#include <fstream>
#include <sstream>

using testing::AssertionResult;

BrowserTest::BrowserTest(DeviceKind kind) : m_kind(kind)
{
    // The portal's lines go in first and Configure appends, so whatever a test adds comes after
    // them.
    Configure(portal.DeviceIni());
}

void BrowserTest::Configure(std::string_view lines) const
{
    std::ofstream(root.Path() / "device.ini", std::ios::app) << lines << '\n';
}

void BrowserTest::Write(const std::filesystem::path& name, std::string_view content) const
{
    create_directories((root.Path() / name).parent_path());
    std::ofstream(root.Path() / name, std::ios::binary) << content;
}

std::string BrowserTest::Read(const std::filesystem::path& name) const
{
    std::ostringstream content;
    // The buffer of a file that did not open yields no characters, which merely sets the fail bit
    // of `content` and leaves the string empty.
    content << std::ifstream(root.Path() / name, std::ios::binary).rdbuf();
    return content.str();
}

void BrowserTest::Launch()
{
    // emplace destroys the previous Drive first, so the old program has ended, and its exit code
    // has been checked, before the next one starts on the same folder.
    drive.emplace(root.Path(), m_kind);
}

AssertionResult BrowserTest::Start()
{
    Launch();
    return drive->Wait("今日要闻");
}

AssertionResult BrowserTest::OpenSample(std::string_view name, std::string_view text)
{
    drive->Command(ViewCommand::Search);
    drive->Type(Format("%s/sample/%s.gbza", portal.Origin(), name));
    drive->Key("enter");
    return drive->Wait(text);
}

AssertionResult BrowserTest::Click(std::initializer_list<std::string_view> texts)
{
    for (const std::string_view text : texts) {
        // Stops at the first failure, so later taps do not land on a screen they were not meant
        // for.
        if (AssertionResult result = drive->Click(text); !result) return result;
    }
    return testing::AssertionSuccess();
}

AssertionResult BrowserTest::Shows(std::initializer_list<std::string_view> texts)
{
    std::string screen;
    // The brackets keep neighbouring texts from running together into a match that is on no single
    // one of them.
    for (const Drive::Text& shown : drive->Texts())
        screen += " [" + shown.text + ']';

    std::string missing;
    for (const std::string_view text : texts) {
        if (screen.find(text) == std::string::npos) missing += Format(" [%s]", text);
    }
    if (missing.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "missing:" << missing << "\nThe screen shows:" << screen;
}

bool BrowserTest::Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Sleep(Milliseconds(5));
    }
    return true;
}
