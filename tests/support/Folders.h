#pragma once

#include <filesystem>

/// The top of the source tree, for fixtures and tools.
std::filesystem::path SourceFolder();

/// The folder that holds the programs under test.
std::filesystem::path BuildFolder();

/// An empty folder that is removed, with all in it, at the end of the test.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
