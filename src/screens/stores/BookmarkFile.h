#pragma once

// The records of BookMark.dat, as docs/stores.md describes them.

#include "ui/ItemData.h"

inline constexpr std::u16string_view kRootFolderPath = u"/";

/// The path of the folder `name` inside the one at `parentPath`.
std::u16string JoinFolderPath(std::u16string_view parentPath, std::u16string_view name);

/// The folders' names, from the root down.
std::vector<std::u16string> SplitFolderPath(std::u16string_view path);

/// Passes over what is damaged.
std::vector<ItemBookmarkRecord> ParseBookmarkFile(ByteView data);

/// Leaves out the CRs and LFs of the texts.
Bytes BuildBookmarkFile(std::span<const ItemBookmarkRecord> records);
