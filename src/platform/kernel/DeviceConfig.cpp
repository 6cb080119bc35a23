#include "platform/kernel/DeviceConfig.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/DeviceConfigKeys.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Problem = std::optional<std::string>;
using Sections = std::vector<DeviceConfig::Section>;

/// Initialised before, and so destroyed after, the singletons that save their files at exit.
[[gnu::init_priority(101)]] DeviceConfig g_config;

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::optional<DeviceKind> ParseKind(std::string_view name)
{
    if (name == "phone") return DeviceKind::Phone;
    if (name == "touch") return DeviceKind::Touch;
    if (name == "touch-vga" || name.empty()) return DeviceKind::TouchVga;
    return std::nullopt;
}

std::optional<fs::path> RootFromEnvironment()
{
    if (const auto root = Environment("TARNO_ROOT"); !root.empty()) return root;
    if (const auto data = Environment("XDG_DATA_HOME"); !data.empty()) return fs::path(data) / "tarno";
    if (const auto home = Environment("HOME"); !home.empty()) return fs::path(home) / ".local/share/tarno";
    return std::nullopt;
}

Problem PrepareRoot(const fs::path& root)
{
    std::error_code error;
    fs::create_directories(root, error);
    if (!error && access(root.c_str(), R_OK | W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (error) return "cannot use " + root.string() + " as the device's root: " + error.message();
    return std::nullopt;
}

Problem ParseHeader(std::string_view line, Sections& sections)
{
    if (!line.ends_with(']')) return "a section's name must end with ]";
    const std::string_view inside = WithoutBlanks(line.substr(1, line.size() - 2));
    const std::string_view name = inside.substr(0, inside.find(' '));
    const std::string_view label = WithoutBlanks(inside.substr(name.size()));
    const auto isSame = [&](const DeviceConfig::Section& section) {
        return EqualsNoCase(section.name, name) && EqualsNoCase(section.label, label);
    };
    if (std::ranges::any_of(sections, isSame)) return std::string(line) + " occurs twice";
    sections.push_back({std::string(name), std::string(label), {}});
    return CheckConfigSection(name, label);
}

Problem ParseEntry(std::string_view line, Sections& sections)
{
    const size_t equals = line.find('=');
    if (equals == line.npos || equals == 0) return "expected [section] or key = value";
    if (sections.empty()) return "a key must follow a [section]";
    const std::string_view key = WithoutBlanks(line.substr(0, equals));
    const std::string_view value = WithoutBlanks(line.substr(equals + 1));
    sections.back().entries.push_back({std::string(key), std::string(value)});
    return CheckConfigEntry(sections.back().name, key, value);
}

Problem ParseLine(std::string_view line, Sections& sections)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    line = WithoutBlanks(line);
    if (line.empty() || line.starts_with(';') || line.starts_with('#')) return std::nullopt;
    return line.starts_with('[') ? ParseHeader(line, sections) : ParseEntry(line, sections);
}

Problem ParseFile(const fs::path& path, Sections& sections)
{
    std::ifstream file(path);
    if (!file && errno == ENOENT) return std::nullopt;

    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (const Problem problem = ParseLine(line, sections))
            return path.string() + ":" + std::to_string(number) + ": " + *problem;
    }
    if (!file.eof()) return "cannot read " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
}

bool IsHostCharacter(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.' || c == '-' || c == '_';
}

} // namespace

std::optional<Endpoint> Endpoint::Parse(std::string_view text)
{
    const std::string_view host = text.substr(0, text.find(':'));
    if (host.empty() || !std::ranges::all_of(host, IsHostCharacter)) return std::nullopt;
    if (host.size() == text.size()) return Endpoint{std::string(host), std::nullopt};

    const std::optional<uint32_t> port = ParseConfigNumber(text.substr(host.size() + 1));
    if (!port || *port == 0 || *port > UINT16_MAX) return std::nullopt;
    return Endpoint{std::string(host), static_cast<uint16_t>(*port)};
}

std::optional<std::string> DeviceConfig::Section::GetText(std::string_view key) const
{
    const auto last = std::find_if(entries.rbegin(), entries.rend(),
                                   [&](const Entry& entry) { return EqualsNoCase(entry.key, key); });
    if (last == entries.rend() || last->value.empty()) return std::nullopt;
    return last->value;
}

std::optional<uint32_t> DeviceConfig::Section::GetNumber(std::string_view key) const
{
    return ParseConfigNumber(GetText(key).value_or(""));
}

std::optional<bool> DeviceConfig::Section::GetFlag(std::string_view key) const
{
    return ParseConfigFlag(GetText(key).value_or(""));
}

std::optional<Endpoint> DeviceConfig::Section::GetEndpoint(std::string_view key) const
{
    return Endpoint::Parse(GetText(key).value_or(""));
}

std::optional<std::string> DeviceConfig::LoadFromEnvironment()
{
    const std::string kindName(Environment("TARNO_DEVICE"));
    const std::optional<DeviceKind> kind = ParseKind(kindName);
    if (!kind) return "TARNO_DEVICE must be phone, touch or touch-vga, not \"" + kindName + "\"";

    const std::optional<fs::path> root = RootFromEnvironment();
    if (!root) return "neither TARNO_ROOT nor HOME is set";
    return Load(*root, *kind);
}

std::optional<std::string> DeviceConfig::Load(const fs::path& root, DeviceKind kind)
{
    if (Problem problem = PrepareRoot(root)) return problem;

    DeviceConfig config;
    config.m_root = fs::canonical(root);
    config.m_kind = kind;
    if (Problem problem = ParseFile(config.m_root / "device.ini", config.m_sections)) return problem;
    g_config = std::move(config);
    return std::nullopt;
}

const DeviceConfig& DeviceConfig::Get()
{
    return g_config;
}

const DeviceConfig::Section& DeviceConfig::GetSection(std::string_view name) const
{
    static const Section kEmpty;
    const std::vector<const Section*> sections = GetSections(name);
    return sections.empty() ? kEmpty : *sections.front();
}

std::vector<const DeviceConfig::Section*> DeviceConfig::GetSections(std::string_view name) const
{
    std::vector<const Section*> found;
    for (const Section& section : m_sections) {
        if (EqualsNoCase(section.name, name)) found.push_back(&section);
    }
    return found;
}
