#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// An entry of a test archive. The optional fields make both of its headers lie.
struct ZipItem {
    std::string name;
    std::string content = {};
    bool deflate = true;
    uint32_t attributes = 0;
    std::optional<uint32_t> claimedSize = {};
    std::optional<uint32_t> claimedCrc = {};
    std::optional<uint16_t> claimedMethod = {};
};

std::string BuildZip(const std::vector<ZipItem>& items, const std::string& comment = {});
