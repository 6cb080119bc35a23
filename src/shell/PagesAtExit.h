#pragma once

#include "shell/WindowMgr.h"

// Only the programs' main files include this: they alone are built with TARNO_SANITIZED under a sanitizer,
// and a file of the library, built without it, would see the other value.
//
// A sanitizer checks for leaks as the process ends, so there every page is freed. Elsewhere the pages are
// left to the system, which takes their memory back far sooner.
#ifdef TARNO_SANITIZED
inline constexpr PageMemory kPagesAtExit = PageMemory::Free;
#else
inline constexpr PageMemory kPagesAtExit = PageMemory::LeaveToSystem;
#endif
