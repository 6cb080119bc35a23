#pragma once

#include "ui/FormList.h"

/// A form of a page.
class ZQCForm : public ZQCFormList {
public:
    ZQCFormList* m_pOwnerList = nullptr;
};
