#pragma once

// Everything that reads bytes from outside the program, as functions of those bytes. See README.md.

#include "platform/kernel/DeviceConfig.h"

class FuzzDevice;

void FuzzPackage(FuzzDevice& phone, ByteView input);
void FuzzPage(FuzzDevice& phone, ByteView input);
void FuzzMarkup(FuzzDevice& phone, ByteView input);
void FuzzWmlc(FuzzDevice& phone, ByteView input);
void FuzzHttp(FuzzDevice& phone, ByteView input);
void FuzzUrl(FuzzDevice& phone, ByteView input);
void FuzzPicture(FuzzDevice& phone, ByteView input);
void FuzzZip(FuzzDevice& phone, ByteView input);
void FuzzSkin(FuzzDevice& phone, ByteView input);
void FuzzIni(FuzzDevice& phone, ByteView input);
void FuzzStore(FuzzDevice& phone, ByteView input);

struct FuzzTarget {
    std::string_view name; ///< Also that of its folder in seeds/.
    void (*run)(FuzzDevice&, ByteView);
    DeviceKind kind = DeviceKind::Touch;
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"package", FuzzPackage}, {"page", FuzzPage},   {"markup", FuzzMarkup, DeviceKind::Phone},
    {"wmlc", FuzzWmlc},       {"http", FuzzHttp},   {"url", FuzzUrl},
    {"picture", FuzzPicture}, {"zip", FuzzZip},     {"skin", FuzzSkin, DeviceKind::TouchVga},
    {"ini", FuzzIni},         {"store", FuzzStore},
};

/// Takes the first byte off the input, as a choice among `count`. The digit 0 is the first choice, so that a
/// seed can be typed.
size_t TakeChoice(ByteView& input, size_t count);

/// Takes what stands before the first `separator` off the input, and the separator with it.
std::string_view TakeUntil(ByteView& input, std::string_view separator);

/// Ends the process unless a reader has kept its promise.
void Require(bool promise, std::string_view what);
