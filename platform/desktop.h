// What the desktop does for the program: its mail program, opened on a
// mailto: address, and the clipboard. Under the test seam neither is
// touched: the address is recorded and the clipboard is the scripted
// user's (seam.h).
#pragma once

#include <string>

// Hands the URL (UTF-8) to the desktop's handler of its scheme; false when
// no handler took it.
bool OpenUrl(const std::string& url);

// The clipboard's text, in UTF-8; "" when it holds none.
std::string ClipboardText();
void PutOnClipboard(const std::string& utf8);
