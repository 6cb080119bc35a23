#pragma once

#include "platform/Types.h"

class ZQCPage;

/// Tells the user this run's traffic and asks whether to leave the program. It is not modal: the page gets
/// the answer, Yes or No, with the cookie.
void ShowExitPrompt(ZQCPage& page, LPARAM cookie = 0);
