/*
 * Starts tarno-drive as a child and talks to it over one socket that serves as both its input and
 * its output. A request is one line, and its answer is lines up to a verdict, \"ok\" or \"fail: \"
 * with a reason. The commands go through Send, which turns the verdict into an assertion result,
 * while Texts reads the lines themselves; both rest on Ask. m_child is nonzero just as long as the
 * child has not been waited for.
 */
#include "support/Drive.h"

#include "support/Folders.h"

#include <array>
#include <csignal>
#include <sstream>
#include <utility>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The leading space lets callers append directly: \"tap\" + Words({3, 4}) is \"tap 3 4\".
std::string Words(POINT point)
{
    return ' ' + std::to_string(point.x) + ' ' + std::to_string(point.y);
}

/// The child reads and writes `channel`.
pid_t Spawn(std::vector<std::string> words, int channel)
{
    // The argument array needs writable pointers and a null at its end. They point into `words`,
    // which is a copy of this function's own and outlives the spawn.
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // dup2 leaves the new descriptors without close-on-exec, so the child keeps the socket as 0
    // and 1 while the original ends, created with SOCK_CLOEXEC, are closed in it.
    posix_spawn_file_actions_adddup2(&files, channel, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, channel, STDOUT_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start tarno-drive");
    return child;
}

} // namespace

std::string NameOf(DeviceKind kind)
{
    if (kind == DeviceKind::Phone) return "phone";
    return kind == DeviceKind::Touch ? "touch" : "touch-vga";
}

// A socket and not pipes, so that writing to a child that has gone raises no signal.
Drive::Drive(const std::filesystem::path& root, DeviceKind kind)
{
    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0)
        throw std::system_error(errno, std::generic_category());
    m_socket = Descriptor(ends[0]);
    // Held only until the constructor returns: a copy left open in this process would keep
    // ReadLine from seeing the end of the stream once the child has gone.
    const Descriptor childsEnd(ends[1]);
    // env replaces itself with the program it starts, so this process id is that of tarno-drive,
    // and signals and the exit code are its own.
    m_child = Spawn(
        {"env", "TARNO_ROOT=" + root.string(), "TARNO_DEVICE=" + NameOf(kind), BuildFolder() / "tarno-drive"},
        childsEnd.Get());
}

Drive::~Drive()
{
    if (m_child != 0) {
        EXPECT_EQ(Exit(), 0) << "the exit code of tarno-drive";
    }
}

testing::AssertionResult Drive::Send(std::string_view line)
{
    const std::vector<std::string> answer = Ask(line);
    if (answer.empty()) return testing::AssertionFailure() << line << ": the program has ended";
    if (answer.back() == "ok") return testing::AssertionSuccess();

    testing::AssertionResult failure = testing::AssertionFailure();
    failure << line << ": " << answer.back() << "\nThe screen shows:";
    // Texts uses Ask and not Send, so a failure while collecting the screen cannot lead back here.
    for (const Text& shown : Texts())
        failure << " [" << shown.text << ']';
    return failure;
}

// Stops at the first name that fails. A string without names sends nothing and succeeds.
testing::AssertionResult Drive::Key(std::string_view names)
{
    std::istringstream words{std::string(names)};
    for (std::string name; words >> name;) {
        if (testing::AssertionResult result = Send("key " + name); !result) return result;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult Drive::Tap(POINT point)
{
    return Send("tap" + Words(point));
}

testing::AssertionResult Drive::Hold(POINT point)
{
    return Send("hold" + Words(point));
}

testing::AssertionResult Drive::Drag(POINT from, POINT to, int milliseconds)
{
    return Send("drag" + Words(from) + Words(to) + ' ' + std::to_string(milliseconds));
}

std::vector<Drive::Text> Drive::Texts()
{
    std::vector<Text> texts;
    for (const std::string& line : Ask("texts")) {
        std::istringstream words(line);
        POINT corner;
        SIZE size;
        // The verdict line does not begin with four numbers and is skipped here.
        if (!(words >> corner.x >> corner.y >> size.cx >> size.cy)) continue;

        Text& shown = texts.emplace_back(Text{RECT::At(corner.x, corner.y, size.cx, size.cy)});
        // ignore drops the one space after the numbers, and getline keeps those inside the text:
        // \"10 20 60 16 a b\" becomes a 60 by 16 rectangle at (10, 20) with the text \"a b\".
        std::getline(words.ignore(), shown.text);
    }
    return texts;
}

std::optional<Drive::Text> Drive::Find(std::string_view text)
{
    for (const Text& shown : Texts()) {
        if (shown.text.find(text) != std::string::npos) return shown;
    }
    return std::nullopt;
}

void Drive::Signal(int signal) const
{
    // With a process id of 0, kill would signal the whole process group, the test itself included.
    if (m_child != 0) kill(m_child, signal);
}

int Drive::Exit()
{
    // Closes only the sending direction: the child sees the end of its input but can still write
    // while it shuts down.
    shutdown(m_socket.Get(), SHUT_WR);
    return WaitForExit();
}

int Drive::WaitForExit()
{
    int status = 0;
    // m_child is cleared before the wait, so a second call returns -1, and the destructor does not
    // wait for a child that has already been collected.
    if (m_child == 0 || waitpid(std::exchange(m_child, 0), &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Drive::Ask(std::string_view line)
{
    const std::string request = std::string(line) + '\n';
    send(m_socket.Get(), request.data(), request.size(), MSG_NOSIGNAL);

    std::vector<std::string> answer;
    while (std::optional<std::string> next = ReadLine()) {
        answer.push_back(std::move(*next));
        if (answer.back() == "ok" || answer.back().starts_with("fail: ")) return answer;
    }
    // Lines without a verdict are dropped, so an empty answer always means that the stream ended
    // first.
    return {};
}

std::optional<std::string> Drive::ReadLine()
{
    // One read may bring part of a line or several. The surplus stays in m_received: after
    // \"a\\nok\\n\" the first call returns \"a\" and the next \"ok\" without reading.
    while (m_received.find('\n') == std::string::npos) {
        std::array<char, 4096> chunk;
        const ssize_t count = read(m_socket.Get(), chunk.data(), chunk.size());
        if (count <= 0) return std::nullopt;
        m_received.append(chunk.data(), count);
    }
    std::string line = m_received.substr(0, m_received.find('\n'));
    m_received.erase(0, line.size() + 1);
    return line;
}
