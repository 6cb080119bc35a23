#pragma once

#include "foundation/Scale.h"

// The screen from top to bottom: task bar, title bar, page, find bar, window tab bar, soft keys.

inline int FindBarHeight()
{
    return Scale(28);
}

inline int TabBarHeight()
{
    return Scale(20);
}

inline int SoftKeyBarHeight()
{
    return Scale(26);
}
