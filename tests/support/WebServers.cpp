/*
 * Starts server programs as child processes on loopback ports and waits until they can be used.
 * One way picks a free port, writes it into the configuration and tries to connect; the other lets
 * the program pick and reads the port from its log. Both take an early exit of the child for a
 * failed start. A non-zero m_process marks a child that is still to be signalled or reaped.
 */
#include "support/WebServers.h"

#include "foundation/Format.h"
#include "platform/net/TcpSocket.h"
#include "support/ScriptedServer.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t Spawn(std::vector<std::string>& command, const std::filesystem::path& folder, bool logsOutput = false)
{
    // The array points into the strings of the command and ends with the null that execvp needs.
    // It is built before the fork, since the child of a process with several threads should not
    // allocate memory.
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    const pid_t process = fork();
    if (process < 0) throw std::runtime_error("cannot start " + command.front());
    if (process > 0) return process;

    // A test that crashes takes its servers along.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(folder.c_str()) != 0) _exit(EXIT_FAILURE);
    // The log's name is relative, so this has to follow the change of folder.
    if (logsOutput) dup2(creat("server.log", S_IRUSR | S_IWUSR), STDOUT_FILENO);
    execvp(arguments.front(), arguments.data());
    // Reached when execvp fails. Unlike exit, _exit neither runs the exit handlers of the test
    // process nor writes out its copied buffers.
    _exit(EXIT_FAILURE);
}

bool AcceptsConnections(uint16_t port)
{
    TcpSocket socket;
    socket.Open();
    const SocketError error = socket.Connect(Ipv4Address::Loopback, port);
    // WouldBlock means that the connection is still being made. The socket becomes writable when
    // that is decided, and its pending error tells how it went.
    if (error != SocketError::WouldBlock) return error == SocketError::None;
    return socket.Wait(TcpSocket::Direction::Send, Milliseconds(1000)) == WaitResult::Signalled &&
           socket.TakeError() == SocketError::None;
}

} // namespace

void ServerProgram::Start(std::vector<std::string> command,
                          const std::function<std::string(uint16_t)>& configure)
{
    // Another test may take the port before the server does.
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The temporary gives the port up at the end of this statement, which leaves it free for
        // the server.
        m_port = LoopbackPort().Port();
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the server reads it.
        std::ofstream(Folder() / "server.conf") << configure(m_port);
        m_process = Spawn(command, Folder());
        if (WaitUntilListening()) return;
    }
    throw std::runtime_error(command.front() + " did not come up");
}

void ServerProgram::StartAnnouncing(std::vector<std::string> command)
{
    // After a restart the old log would otherwise yield the old address before the new process has
    // written its own.
    std::filesystem::remove(Folder() / "server.log");
    m_process = Spawn(command, Folder(), true);
    while (waitpid(m_process, nullptr, WNOHANG) == 0) {
        if (const std::string log = ReadLog(); log.ends_with('\n')) {
            m_port = static_cast<uint16_t>(std::stoi(log.substr(log.rfind(':') + 1)));
            return;
        }
        Sleep(Milliseconds(2));
    }
    m_process = 0;
    throw std::runtime_error(command.front() + " did not come up");
}

bool ServerProgram::WaitUntilListening()
{
    while (waitpid(m_process, nullptr, WNOHANG) == 0) {
        if (AcceptsConnections(m_port)) return true;
        Sleep(Milliseconds(2));
    }
    // The loop ended because waitpid no longer gave 0, so there is no child left. Stop must not
    // signal this number, which the system may give to another process.
    m_process = 0;
    return false;
}

void ServerProgram::Pause() const
{
    if (m_process != 0) kill(m_process, SIGSTOP);
}

void ServerProgram::Resume() const
{
    if (m_process != 0) kill(m_process, SIGCONT);
}

void ServerProgram::Stop()
{
    if (m_process == 0) return;
    // SIGKILL also ends a process that Pause has stopped.
    kill(m_process, SIGKILL);
    // Clearing the number makes a second Stop, or the one in the destructor, do nothing. The wait
    // reaps the child.
    waitpid(std::exchange(m_process, 0), nullptr, 0);
}

std::string ServerProgram::Address() const
{
    return Format("127.0.0.1:%d", m_port);
}

std::string ServerProgram::ReadLog() const
{
    std::ostringstream log;
    log << std::ifstream(Folder() / "server.log").rdbuf();
    return log.str();
}

Nginx::Nginx(std::string_view directives)
{
    // Without a daemon or a master process, nginx stays the very process that was spawned, so
    // signals to it reach the server itself.
    constexpr std::string_view kConfiguration = R"(
        daemon off; master_process off; pid server.pid;
        events {}
        http {
            include /etc/nginx/mime.types;
            client_body_temp_path .; proxy_temp_path .; fastcgi_temp_path .; uwsgi_temp_path .; scgi_temp_path .;
            log_format brief '$request $http_range $status';
            access_log server.log brief;
            sendfile on;
            server { listen 127.0.0.1:%d; root site; %s }
        })";
    Start({"/usr/sbin/nginx", "-p", Folder(), "-e", "error.log", "-c", "server.conf"},
          [&](uint16_t port) { return Format(kConfiguration, port, directives); });
}

std::filesystem::path Nginx::Publish(std::string_view name, std::string_view content) const
{
    std::filesystem::path path = Folder() / "site" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::u16string Nginx::Url(std::string_view path) const
{
    return Format(u"http://%s%s", Address(), path);
}

TinyProxy::TinyProxy()
{
    Start({"/usr/bin/tinyproxy", "-d", "-c", "server.conf"}, [](uint16_t port) {
        return Format("Port %d\nListen 127.0.0.1\nLogFile \"server.log\"\nLogLevel Connect\n", port);
    });
}
