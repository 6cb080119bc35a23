/*
 * Supplies the source and build folders fixed at compile time, and a temporary folder that lasts
 * as long as its object.
 */
#include "support/Folders.h"

#include <cstdlib>
#include <stdexcept>

std::filesystem::path SourceFolder()
{
    return TARNO_SOURCE_DIR;
}

std::filesystem::path BuildFolder()
{
    return TARNO_BUILD_DIR;
}

TemporaryFolder::TemporaryFolder()
{
    std::string name = std::filesystem::temp_directory_path() / "tarno-test-XXXXXX";
    // mkdtemp replaces the X's in place, so `name` is the real path only afterwards.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
    m_path = name;
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code remove_all reports failures there instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
