// A small reader of XML documents as web services answer them, and the
// escaping of text written into one. Plain C++: no entities beyond the five
// predefined ones and character references, no document type (a DOCTYPE is
// refused, so no entity can grow a document), names taken by their local
// part ("soap:Body" is "Body"), attributes passed over.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace xml {

// One element: its local name, the text directly inside it (character data
// and CDATA joined, references resolved, in UTF-8), and its elements.
struct Element {
  std::string name;
  std::string text;
  std::vector<Element> children;

  // The first child of that local name; null for none.
  const Element* Child(std::string_view local) const;
  // The text of the first child of that local name; "" for none.
  std::string ChildText(std::string_view local) const;
  // The first element of that local name here or below, depth first; null
  // for none.
  const Element* Find(std::string_view local) const;
};

// The deepest nesting and the most elements a document may have.
constexpr int kMostDepth = 64;
constexpr std::size_t kMostElements = 1u << 20;

// Reads a whole document into root (its one top element). Returns false with
// the reason, for a person, when the text is not well-formed XML as far as
// this reader looks, or is beyond the limits above.
bool Read(std::string_view text, Element& root, std::string& reason);

// The text with & < > " ' written as references, so that it stands as
// element text or an attribute value. A byte that is no part of UTF-8 is
// taken as a Latin-1 character (encoding::Repaired); control characters,
// which XML cannot carry, other than tab and line breaks become '?'.
std::string Escaped(std::string_view text);

}  // namespace xml
