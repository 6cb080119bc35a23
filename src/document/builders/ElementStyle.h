#pragma once

// How the attributes that many elements share are read. Layout trusts its numbers, so they are bounded here.

#include "document/compiled/PageElement.h"
#include "ui/ItemData.h"

class ZQCObject;

/// The bits of Align for "align" and "valign".
int ReadAlignment(const ZQCPageElement& element);

/// "nidx" and "ia". What the element leaves out comes from `fallback`.
ServerAction ReadServerAction(const ZQCPageElement& element, ServerAction fallback = {});

/// A width or height in pixels, from a number of `unit` pixels. ZQCObject::kAutomatic when absent or
/// negative.
int ReadExtent(const ZQCPageElement& element, AttrId id, int unit = 1);

/// The same for a margin or a gap, which is `fallback` when absent or negative.
int ReadSpace(const ZQCPageElement& element, AttrId id, int fallback, int unit = 1);

/// Sets the object's name, its font size, and whether it continues the line.
void ApplyCommonSettings(ZQCObject& object, const ZQCPageElement& element);
