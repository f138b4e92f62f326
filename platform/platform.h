// The vocabulary of the windowing layer: flags, answers and small geometry.
#pragma once

#include <cstdint>

// Message-box buttons and icons, and its answers.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
// The second button (No) is the default.
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Help requests.
constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_INDEX = 3;

// File-dialog flags.
constexpr std::uint32_t OFN_HIDEREADONLY = 0x0004;
constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x1000;
// The save dialog takes an existing file without asking; the caller asks.
constexpr std::uint32_t OFN_NOOVERWRITEPROMPT = 0x00100000;

// How the main window is first shown.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;

// Key codes delivered to a window's key handler.
constexpr unsigned VK_F1 = 0x70;
constexpr unsigned VK_END = 0x23;
constexpr unsigned VK_HOME = 0x24;
constexpr unsigned VK_LEFT = 0x25;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_RIGHT = 0x27;
constexpr unsigned VK_DOWN = 0x28;

// Screen metrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Check-box and radio-button states.
constexpr std::uint16_t BF_UNCHECKED = 0;
constexpr std::uint16_t BF_CHECKED = 1;

struct TPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// Left and top edges inside, right and bottom edges outside.
struct TRect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  bool Contains(TPoint p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
};
