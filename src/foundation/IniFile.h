#pragma once

// Single values of the settings files: UTF-16LE, CR LF line ends, names that mind case. A byte-order
// mark at the start is read past and not written back. A file that a text editor saved in UTF-8, with
// its mark or without, or in the code page, is read as such and written back whole in UTF-16LE. One that
// holds no settings in any of these (UTF-16BE, bytes that are no text) gives only defaults and is kept
// as it is: writes over it fail. There is one current file for the whole program; for the UI thread only.

#include <string>
#include <string_view>
#include <vector>

extern std::u16string g_strIniFile;

/// A file of the Data folder, such as "Setting.ini".
void SelectIniFile(std::u16string_view name);
void SetIniFilePath(std::u16string_view path);

/// An entry with an empty value gives the empty text, not the default.
std::u16string ReadIniValue(std::u16string_view section, std::u16string_view key,
                            std::u16string_view defaultValue = {});

/// A new key becomes the first of its section. An empty value cannot be written, nor one with a control
/// character other than the tab. A failure leaves the file as it was.
bool WriteIniValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);

/// The same, written on the thread of the `StoreWriter`, for a setting that the user never hears of when
/// it cannot be kept. False when it cannot be written at all; what waits is read in the file's place.
bool WriteIniValueLater(std::u16string_view section, std::u16string_view key, std::u16string_view value);

struct IniEntry {
    std::u16string_view section;
    std::u16string_view key;
    std::u16string value;
};

/// All in one step, or none.
bool WriteIniValues(const std::vector<IniEntry>& entries);
