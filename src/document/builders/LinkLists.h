#pragma once

// The lists of links that a compiled page does not spell out control by control.

class ZQCBlock;
class ZQCFrame;
class ZQCLinkGroup;
class ZQCPageElement;

/// A row of tabs, be they links or pages, has no more than these.
inline constexpr int kMaxTabs = 64;

/// Appends the pages that were visited last, the newest first.
void BuildHistoryBlock(ZQCBlock& block);

/// Gives the group a tab for each "tablink" in a "linkgroup" element.
void FillLinkGroup(const ZQCPageElement& element, ZQCLinkGroup& group);

/// Makes the entries of a "dpmenu" element the frame's popup menu.
void BuildDropMenu(const ZQCPageElement& element, ZQCFrame& frame);
