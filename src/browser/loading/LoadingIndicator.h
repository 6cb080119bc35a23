#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CGeneralView;

/// How far an answer has come.
struct LoadProgress {
    /// Where the bar stands when the first bytes arrive, in percent.
    static constexpr int kConnected = 40;
    static constexpr int kFull = 100;

    std::u16string text{};
    int low = kConnected; ///< Where the bar stands with nothing done.
    int64_t done = 0;
    int64_t total = 0;    ///< 0 while it is unknown.
    bool hasText = false; ///< Only pictures are still to come.
};

/// All that shows the user that a view is loading: the status bar in the soft keys' place, the timer that
/// animates it, and the mark on the window's tab.
class LoadingIndicator {
public:
    explicit LoadingIndicator(CGeneralView& view) : m_view(view) {}

    void BeginLoading();
    void EndLoading();
    /// One tick of the timer.
    void Animate();

    /// Brings the bar up with this text, unless it is up already.
    void SetStatusText(std::u16string_view text);
    /// Changes the text of a bar that is up.
    void ShowStatus(std::u16string_view text);
    void ShowProgress(const LoadProgress& progress);
    void MarkTab(bool loading);

    /// While the page that is loading is not the one shown, the bar stays down and keeps its text for when
    /// the page is shown again; the mark on the tab stays.
    void SetAside(bool aside);

private:
    void Redraw() const;

    CGeneralView& m_view;
    bool m_isAside = false;
    bool m_isUp = false;      ///< Whether the bar would be up, were the page shown.
    std::u16string m_strText; ///< The bar's text meanwhile.
};

/// "读取图片(2Kb)", with decimals for less than a kilobyte.
std::u16string DescribeTransfer(std::u16string_view activity, int64_t size);

namespace LoadingText {
inline constexpr std::u16string_view kConnecting = u"连接服务器";
inline constexpr std::u16string_view kAskingForServers = u"获取服务器";
inline constexpr std::u16string_view kWaiting = u"等待响应";
inline constexpr std::u16string_view kReadingText = u"读取文本";
inline constexpr std::u16string_view kReadingPictures = u"读取图片";
} // namespace LoadingText
