/*
 * Turns requests for a call, a text message, an installation, an error report or the opening of a
 * file into the start of another program. The public functions build the argument list, Run finds
 * the program configured for the role, and a single Launcher starts it detached. True means no
 * more than that the start succeeded. Only the "open" role has a default program.
 */
#include "platform/phone/Programs.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/FileSystem.h"
#include "platform/kernel/FormatArgument.h"
#include "platform/kernel/HostFiles.h"

#include <csignal>
#include <mutex>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Arguments = std::vector<std::string>;

/// Starts programs that outlive this one and share neither its input, its output nor its signal settings.
class Launcher {
public:
    Launcher()
    {
        posix_spawn_file_actions_init(&m_files);
        posix_spawn_file_actions_addopen(&m_files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&m_files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

        sigset_t signals;
        posix_spawnattr_init(&m_attributes);
        // Blocked and ignored signals stay so through an exec, so both are reset: the empty set
        // unblocks everything, then the same set, filled, puts the signals back to their default
        // actions.
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&m_attributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&m_attributes, &signals);
        // Without these flags the mask and the defaults set above would have no effect. The new
        // session also cuts the child off from this program's terminal.
        posix_spawnattr_setflags(&m_attributes,
                                 POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    ~Launcher()
    {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_files);
    }

    bool Start(std::string program, Arguments arguments)
    {
        // The pointers lead into `program` and `arguments`, which this call owns, so neither may
        // change before the spawn. A null pointer has to end the list.
        std::vector<char*> vector{program.data()};
        for (std::string& argument : arguments)
            vector.push_back(argument.data());
        vector.push_back(nullptr);

        const std::scoped_lock lock(m_mutex);
        // waitpid gives 0 only for a child that still runs. The child's identifier, once it is
        // reaped, or -1 on an error takes it off the list.
        std::erase_if(m_children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
        pid_t child = 0;
        if (posix_spawnp(&child, program.c_str(), &m_files, &m_attributes, vector.data(), environ) != 0)
            return false;
        m_children.push_back(child);
        return true;
    }

private:
    posix_spawn_file_actions_t m_files{};
    posix_spawnattr_t m_attributes{};
    std::mutex m_mutex;
    std::vector<pid_t> m_children; ///< Those that have ended are reaped at the next start.
};

bool Run(std::string_view role, Arguments arguments, std::string_view defaultProgram = {})
{
    static Launcher launcher;
    std::string program =
        DeviceConfig::Get().GetSection("programs").GetText(role).value_or(std::string(defaultProgram));
    return !program.empty() && launcher.Start(std::move(program), std::move(arguments));
}

/// The host's path is absolute, so no program can take it for an option.
std::optional<std::filesystem::path> ExistingHostPath(std::u16string_view path)
{
    return FileExists(path) ? ToHostPath(path) : std::nullopt;
}

bool IsDialCharacter(char16_t c)
{
    return IsAsciiDigit(c) || std::u16string_view(u"+*#,;pPwW -.()").find(c) != std::u16string_view::npos;
}

} // namespace

bool PlaceCall(std::u16string_view number)
{
    // 555-1234 passes, but -5551234 is refused, as the called program could read it as an option.
    if (number.empty() || number.front() == u'-' || !std::ranges::all_of(number, IsDialCharacter))
        return false;
    return Run("call", {WideToUtf8(number)});
}

bool ComposeTextMessage(std::u16string_view to, std::u16string_view subject, std::u16string_view body)
{
    Arguments arguments{"-transport", "SMS"};
    // Option and text go in together, so an empty subject leaves no -subject behind to swallow the
    // next argument.
    const auto add = [&](const char* option, std::u16string_view text) {
        if (!text.empty()) arguments.insert(arguments.end(), {option, WideToUtf8(text)});
    };
    add("-to", to);
    add("-subject", subject);
    add("-body", body);
    return Run("sms", std::move(arguments));
}

bool StartInstaller(std::u16string_view packagePath)
{
    const auto package = ExistingHostPath(packagePath);
    return package && Run("installer", {"/delete", "1", package->string()});
}

bool ReportConnectionError(uint32_t status)
{
    return Run("connection_error", {"-CMERROR", FormatArguments("0x%x", {status}), "-report"});
}

bool OpenWithRegisteredProgram(std::u16string_view path)
{
    const auto file = ExistingHostPath(path);
    return file && Run("open", {file->string()}, "xdg-open");
}
