// Asking the person at the terminal, for the command line.
#pragma once

#include <string>

// Writes prompt to the terminal and reads one line from it with the typed
// characters not shown. false when there is no terminal to ask.
bool AskHiddenOnTerminal(const char* prompt, std::string& answer);
