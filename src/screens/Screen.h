#pragma once

#include "shell/Prompt.h"
#include "ui/Page.h"
#include "ui/softkeys/TButton.h"

/// The commands that most screens give their soft keys. Any others are the screen's own.
namespace ScreenCommand {
enum : int { Accept = 1, Close = 2 };
}

/// A page that a view pushes over itself for one task, between the title bar and the soft keys.
///
/// A screen makes its parts in OnCreate and places them in ReLayout, which is called once it is pushed,
/// whenever it comes to the front again, and when the screen is turned or a bar comes or goes.
/// Any field on it gets the edit menu bar and that bar's commands.
class ZQCScreen : public ZQCPage {
public:
    /// The page that gets the screen's result, if it is still alive by then.
    void SetOwner(ZQCPage* owner) { m_pOwner = owner; }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    /// Clear m_fSubScreen for a screen that shows the window tab bar.
    explicit ZQCScreen(std::u16string_view title, ZQCPage* owner = nullptr);

    /// Whether the command was carried out. This one knows the edit commands, and closes the screen on
    /// either ScreenCommand.
    virtual bool OnCommand(int command);
    /// The Back key, unless a field is being edited. It stands for ScreenCommand::Close.
    virtual void OnBack() { OnCommand(ScreenCommand::Close); }

    struct SoftKey {
        std::u16string_view caption;
        SoftKeyAction action;
    };
    void SetSoftKeys(const SoftKey& left, const SoftKey& right);

    /// What the title bar, the soft keys and the window tab bar leave of the page.
    RECT GetContentRect() const;
    static void Place(ZQCObject& part, const RECT& rect);

    /// Takes the screen off its window. It stays in memory until the handler returns.
    void Close();
    /// As Close, unless the screen is all that the program has open.
    void CloseOrAskToExit();
    /// Yes ends the program.
    void AskToExit();
    /// False once it is closed, which may happen during any modal prompt or dialog.
    bool IsOpen() const;
    /// Whether it is the view that the user sees.
    bool IsInFront() const;
    /// Asks a modal question and tells whether the answer is 是 or 确定 and the screen is still open.
    bool Confirm(std::u16string_view question, PromptStyle style = PromptStyle::YesNo);

    bool HasOwner() const;
    /// A deferred call; nothing happens without an owner.
    void SendToOwner(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    /// The page of a typed address lends its title to the search screen's suggestion.
    enum class Source { Chosen, Typed };
    /// Has the owner open an address, and closes the screen.
    void OpenInOwner(std::u16string address, Source source = Source::Chosen);

    ZQCPage* m_pOwner;

private:
    void FitToScreen();
    bool IsBackTaken() const;
    void PickTextToPaste();
};
