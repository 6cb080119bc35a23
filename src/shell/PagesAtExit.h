#pragma once

#include "shell/WindowMgr.h"

// For the programs' own main files, which are built with TARNO_SANITIZED under a sanitizer.
//
// A sanitizer checks for leaks as the process ends, so there every page is freed. Elsewhere the pages are
// left to the system, which takes their memory back far sooner.
#ifdef TARNO_SANITIZED
inline constexpr PageMemory kPagesAtExit = PageMemory::Free;
#else
inline constexpr PageMemory kPagesAtExit = PageMemory::LeaveToSystem;
#endif
