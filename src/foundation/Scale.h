#pragma once

/// The scale unit: 1 on ordinary screens, 2 on high-resolution ones. It follows from the height of
/// the system's task bar and never changes while the program runs.
int GetUnit();

/// A size of the user interface, given in units, in pixels.
inline int Scale(int units)
{
    return units * GetUnit();
}
