#pragma once

#include "ui/Object.h"

/// What check boxes and radio buttons share: a mark that a tap or Enter changes. Only the skin draws them.
class ZQCCtrlChoice : public ZQCObject {
public:
    bool IsChecked() const { return m_fChecked; }
    /// Neither repaints nor tells anybody.
    virtual void SetChecked(bool checked) { m_fChecked = checked; }

    void OnLButtonUp(int x, int y) override;
    bool OnKeyDown(int /*key*/) override { return !IsEnabled(); }
    bool OnKeyUp(int key) override;

protected:
    ZQCCtrlChoice(ObjectType type, ControlKind kind, bool checked)
        : ZQCObject(type, kind), m_fChecked(checked)
    {
    }

    /// The user tapped the control or pressed Enter on it.
    virtual void Choose() = 0;

    /// In the page's coordinates, without the gap that is kept before the label.
    RECT GetBoxRect() const;
    int GetTextHeight() const;

private:
    bool m_fChecked;
};
