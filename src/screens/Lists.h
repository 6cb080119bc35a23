#pragma once

// The scrolling columns of the screens.

#include "platform/Types.h"

class ZQCContainer;

/// Rows touch each other and scroll smoothly; the lines of a form or a text have a gap between them.
enum class ListContent { Rows, Lines };

/// Gives a container the margins and the ways of a screen's list.
void SetUpList(ZQCContainer& list, ListContent content);

// These lay the list out, so it must not be hidden.

/// Keeps the focused child focused and in view.
void MoveList(ZQCContainer& list, const RECT& rect);

/// Focuses the row, or the last one when there are fewer, and brings it into view after scrolling by
/// `scroll`.
void FocusListRow(ZQCContainer& list, int index, int scroll = 0);
