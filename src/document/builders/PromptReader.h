#pragma once

#include "shell/PagePrompt.h"

class ZQCPageElement;

/// The question and the keys of a compiled page's "prompt" element.
ZQCPagePrompt ReadPagePrompt(const ZQCPageElement& element);
