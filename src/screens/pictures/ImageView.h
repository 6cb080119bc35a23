#pragma once

#include "screens/Screen.h"

class ZQCImagePane;

/// Shows a picture that came as the answer to a request, and saves it among the downloads.
class ZQCImageView final : public ZQCScreen {
public:
    /// Takes a copy of the picture's file. One that does not decode shows as a black ground.
    explicit ZQCImageView(ByteView file);

    void ReLayout() override;
    bool OnKeyDown(int key) override;
    void OnMouseMove(int x, int y) override;

private:
    void OnCreate() override;
    bool OnCommand(int command) override;
    void Save();

    ZQCImagePane* m_pPane;
};
