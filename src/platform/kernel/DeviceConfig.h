#pragma once

#include "platform/Types.h"

#include <filesystem>
#include <optional>

enum class DeviceKind {
    Phone,   ///< Keypad, 240x320.
    Touch,   ///< 240x320.
    TouchVga ///< 480x640, unit 2.
};

/// "host" or "host:port".
struct Endpoint {
    std::string host;
    std::optional<uint16_t> port;

    static std::optional<Endpoint> Parse(std::string_view text);
    bool operator==(const Endpoint&) const = default;
};

/// What the environment and the root's device.ini say about the device and the installation.
/// docs/device.md describes the file; the table in DeviceConfigKeys.cpp says which keys exist and
/// what each may hold, so the accessors never meet a bad value.
///
/// Loaded before any other thread starts and constant afterwards.
class DeviceConfig {
public:
    struct Entry {
        std::string key;
        std::string value;
    };

    struct Section {
        std::string name;  ///< "registry" in `[registry SOFTWARE\TarnoMobile]`.
        std::string label; ///< What follows the name, for sections that occur several times.
        std::vector<Entry> entries;

        /// Keys ignore case. Nothing for a key that is missing or empty. All text is UTF-8.
        std::optional<std::string> GetText(std::string_view key) const;
        std::optional<uint32_t> GetNumber(std::string_view key) const;
        std::optional<bool> GetFlag(std::string_view key) const;
        std::optional<Endpoint> GetEndpoint(std::string_view key) const;
    };

    /// Takes the root and the kind from TARNO_ROOT and TARNO_DEVICE. Returns what is wrong, as one
    /// line for the user, or nothing when all is well.
    [[nodiscard]] static std::optional<std::string> LoadFromEnvironment();

    /// Creates the root when it is missing. A failure leaves the previous configuration.
    [[nodiscard]] static std::optional<std::string> Load(const std::filesystem::path& root, DeviceKind kind);

    /// Before a load: a TouchVga device without a root, on which every file operation fails.
    static const DeviceConfig& Get();

    /// The host's folder that is the device's "\".
    const std::filesystem::path& Root() const { return m_root; }
    DeviceKind Kind() const { return m_kind; }

    /// In pixels, upright.
    SIZE ScreenSize() const { return m_kind == DeviceKind::TouchVga ? SIZE{480, 640} : SIZE{240, 320}; }

    /// An empty section when the file has none of that name.
    const Section& GetSection(std::string_view name) const;

    /// Every section of that name, in the file's order.
    std::vector<const Section*> GetSections(std::string_view name) const;

private:
    std::filesystem::path m_root;
    DeviceKind m_kind = DeviceKind::TouchVga;
    std::vector<Section> m_sections;
};
