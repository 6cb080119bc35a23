#pragma once

#include "ui/Object.h"

/// The bar of a touch screen's find in page.
class ZQCFindBar : public ZQCObject {};

/// The one bar, made on first use.
ZQCFindBar& GetFindBar();
