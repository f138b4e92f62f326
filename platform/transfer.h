// Transfer buffers: the data a dialog copies into its controls when it opens
// and back out of them when the user presses OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a list box exchanges: its strings and the selected one (-1: none).
struct TListBoxData {
  std::vector<std::string> Strings;
  int SelIndex = -1;
  void AddString(const char* s) { Strings.emplace_back(s != nullptr ? s : ""); }
};

// One field of a transfer buffer, as the controls see it.
struct TransferField {
  enum class Kind { Text, List, State };
  Kind kind;
  char* text = nullptr;  // Text: a character array of `size` characters
  int size = 0;
  TListBoxData* list = nullptr;       // List
  std::uint16_t* state = nullptr;     // State: check box or radio button
};

template <int N>
TransferField TextField(char (&text)[N]) {
  return TransferField{TransferField::Kind::Text, text, N, nullptr, nullptr};
}
inline TransferField StateField(std::uint16_t& state) {
  return TransferField{TransferField::Kind::State, nullptr, 0, nullptr, &state};
}
inline TransferField ListField(TListBoxData& list) {
  return TransferField{TransferField::Kind::List, nullptr, 0, &list, nullptr};
}

// A buffer lists its fields in the order the dialog creates its transferring
// controls; the n-th transferring control exchanges with the n-th field.
using TransferLayout = std::vector<TransferField>;
