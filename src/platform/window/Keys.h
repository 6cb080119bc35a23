#pragma once

// Virtual key codes. The digit keys are the characters '0' to '9'.

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;     ///< The left soft key.
inline constexpr int VK_F2 = 0x71;     ///< The right soft key.
inline constexpr int VK_F8 = 0x77;     ///< The * key.
inline constexpr int VK_F9 = 0x78;     ///< The # key.
inline constexpr int VK_ROCKER = 0x83; ///< Accompanies a key that came from the rocker.
inline constexpr int VK_DPAD = 0x84;   ///< Accompanies a key that came from the direction pad.
inline constexpr int VK_ACTION = 0x86; ///< The middle of the pad, on devices that tell it from Enter.
inline constexpr int VK_VOLUME_DOWN = 0xAE;
inline constexpr int VK_VOLUME_UP = 0xAF;

/// The phone's Back key.
inline constexpr int VK_TBACK = VK_ESCAPE;

/// In the low word of WM_HOTKEY's lParam: the key was released.
inline constexpr int MOD_KEYUP = 0x1000;

/// In a pen message's wParam: the pen is down.
inline constexpr int MK_LBUTTON = 0x0001;

/// Whether Shift was held when the input now being handled was made.
bool IsShiftDown();
