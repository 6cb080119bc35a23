#pragma once

#include <functional>

class ZQCObject;

/// What the objects of a page hold beyond it: a layout thread, the shared edit window, a window of their
/// own, a place where the program keeps pointing at them. Each loan is recorded where it is made and
/// forgotten where it is given back, so a page can be made to give back all that is lent within it
/// without telling each of its objects that it is removed, which is how pages are left at exit.
///
/// Under the LayoutLock.
namespace PageLoans {

enum class Kind { LayoutThread, ScrollTimer, EditWindow, PasteTarget, PickerWindow };

/// A holder has at most one loan of each kind; a second replaces the first. `giveBack` ends the loan,
/// which forgets it.
void Lend(const ZQCObject& holder, Kind kind, std::function<void()> giveBack);
void Forget(const ZQCObject& holder, Kind kind);

/// Calls the give-back of every loan whose holder is `page` or lies within it.
void GiveBackWithin(const ZQCObject& page);
int CountWithin(const ZQCObject& page);

} // namespace PageLoans
