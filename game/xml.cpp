/*
 * Turns one XML document into a tree of Elements, and makes text fit to be written into one. Read
 * hands the bytes to a Reader, a recursive descent parser that moves a single position, at_,
 * forward through the input, each helper starting where the last one stopped. A helper that fails
 * sets why_ and returns false, and the false travels up to Document, which words the reason with
 * the position reached. The finished tree owns copies of its text and needs the input no longer.
 */
#include "xml.h"

#include <cstdint>

#include "encoding.h"

namespace xml {

// The pointer leads into children and lasts only until that vector or its owner changes.
const Element* Element::Child(std::string_view local) const {
  for (const Element& c : children) {
    if (c.name == local) return &c;
  }
  return nullptr;
}

std::string Element::ChildText(std::string_view local) const {
  const Element* c = Child(local);
  return c != nullptr ? c->text : std::string();
}

const Element* Element::Find(std::string_view local) const {
  if (name == local) return this;
  for (const Element& c : children) {
    if (const Element* found = c.Find(local)) return found;
  }
  return nullptr;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes from 0x80 up are all taken, so names in UTF-8 pass without being decoded.
bool IsNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':';
}

// Expects a cp that IsXmlChar has passed, so surrogates and values above 0x10FFFF do not get here.
// The lead byte tells the length and each following byte holds six bits: 0xE9 becomes 0xC3 0xA9,
// and 0x20AC becomes 0xE2 0x82 0xAC.
void PutUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A character XML 1.0 allows.
bool IsXmlChar(std::uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Serves one document: at_ and elements_ are not set back, and t_ is a view, so the text must
// outlive the Reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : t_(text) {}

  bool Document(Element& root, std::string& reason) {
    // A UTF-8 byte order mark is skipped, yet still counts in the byte number a reason gives.
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    if (!Misc()) return Fail(reason);
    if (at_ >= t_.size() || t_[at_] != '<') return Fail(reason, "no element");
    if (!ElementAt(root, 1)) return Fail(reason);
    if (!Misc()) return Fail(reason);
    if (at_ != t_.size()) return Fail(reason, "text after the document's element");
    return true;
  }

 private:
  bool Fail(std::string& reason, const char* why = nullptr) {
    if (why != nullptr) why_ = why;
    reason = "The answer is not well-formed XML (" + why_ + " near byte " + std::to_string(at_) + ").";
    return false;
  }
  bool Error(const char* why) {
    why_ = why;
    return false;
  }

  // at_ never goes past t_.size(), and substr relies on that, as it throws beyond the end. At the
  // end it gives an empty view, which matches none of the prefixes asked for.
  bool Starts(std::string_view s) const { return t_.substr(at_, s.size()) == s; }

  // Blanks, comments and processing instructions between elements; a
  // document type is refused.
  bool Misc() {
    for (;;) {
      while (at_ < t_.size() && IsBlank(t_[at_])) ++at_;
      // The order of the tests matters: a comment also starts with "<!", so it must be tried
      // before a document type is refused. The XML declaration passes as a processing instruction.
      if (Starts("<?")) {
        if (!SkipPast("?>")) return Error("an unended processing instruction");
      } else if (Starts("<!--")) {
        if (!SkipPast("-->")) return Error("an unended comment");
      } else if (Starts("<!")) {
        return Error("a document type, which an answer has no need of");
      } else {
        return true;
      }
    }
  }

  bool SkipPast(std::string_view end) {
    const std::size_t found = t_.find(end, at_);
    if (found == std::string_view::npos) return false;
    at_ = found + end.size();
    return true;
  }

  bool Name(std::string_view& name) {
    const std::size_t start = at_;
    while (at_ < t_.size() && IsNameChar(t_[at_])) ++at_;
    if (at_ == start) return Error("a missing name");
    name = t_.substr(start, at_ - start);
    return true;
  }

  static std::string_view Local(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
  }

  // A reference after its '&', into out.
  bool Reference(std::string& out) {
    const std::size_t semi = t_.find(';', at_);
    // The cap keeps a bare '&' from pairing with a ';' far down the text.
    if (semi == std::string_view::npos || semi - at_ > 12) return Error("a broken reference");
    const std::string_view ref = t_.substr(at_, semi - at_);
    at_ = semi + 1;
    // What goes into out is not read again, so &amp;lt; yields the four characters &lt; and not a
    // '<'.
    if (ref == "amp") out += '&';
    else if (ref == "lt") out += '<';
    else if (ref == "gt") out += '>';
    else if (ref == "quot") out += '"';
    else if (ref == "apos") out += '\'';
    else if (ref.size() >= 2 && ref[0] == '#') {
      const bool hex = ref[1] == 'x';
      std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty()) return Error("a broken reference");
      std::uint32_t cp = 0;
      for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return Error("a broken reference");
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        // Checked after each digit, so the next step starts from 0x10FFFF at most and cannot wrap
        // 32 bits. For #x20AC, cp runs 0x2, 0x20, 0x20A, 0x20AC.
        if (cp > 0x10FFFF) return Error("a reference to no character");
      }
      if (!IsXmlChar(cp)) return Error("a reference to no character");
      PutUtf8(out, cp);
    } else {
      return Error("an unknown entity");
    }
    return true;
  }

  // The attributes of a start tag, passed over; at_ stops at '>' or "/>".
  bool Attributes() {
    for (;;) {
      const std::size_t before = at_;
      while (at_ < t_.size() && IsBlank(t_[at_])) ++at_;
      if (at_ >= t_.size()) return Error("an unended tag");
      if (t_[at_] == '>' || Starts("/>")) return true;
      // Nothing was skipped since the name or the last value, so a="1"b="2" is refused here. The
      // test for the tag's end comes first, since that needs no blank before it.
      if (at_ == before) return Error("a tag with no blank before an attribute");
      std::string_view name;
      if (!Name(name)) return false;
      while (at_ < t_.size() && IsBlank(t_[at_])) ++at_;
      if (at_ >= t_.size() || t_[at_] != '=') return Error("an attribute without a value");
      ++at_;
      while (at_ < t_.size() && IsBlank(t_[at_])) ++at_;
      if (at_ >= t_.size() || (t_[at_] != '"' && t_[at_] != '\'')) return Error("an attribute value without quotes");
      const char quote = t_[at_++];
      const std::size_t close = t_.find(quote, at_);
      if (close == std::string_view::npos) return Error("an unended attribute value");
      if (t_.substr(at_, close - at_).find('<') != std::string_view::npos) return Error("a '<' in an attribute value");
      at_ = close + 1;
    }
  }

  // The element starting at at_ ('<'), its content and its end tag.
  bool ElementAt(Element& e, int depth) {
    // Each level is a nested call, so this limit bounds the stack: the root is level 1, and level
    // 65 is refused. elements_ counts over the whole document.
    if (depth > kMostDepth) return Error("elements nested too deep");
    if (++elements_ > kMostElements) return Error("too many elements");
    ++at_;
    std::string_view name;
    if (!Name(name)) return false;
    e.name = std::string(Local(name));
    if (!Attributes()) return false;
    if (Starts("/>")) {
      at_ += 2;
      return true;
    }
    ++at_;  // '>'
    for (;;) {
      if (at_ >= t_.size()) return Error("an element without its end tag");
      const char c = t_[at_];
      if (c == '<') {
        if (Starts("</")) {
          at_ += 2;
          std::string_view end;
          if (!Name(end)) return false;
          // Whole names are compared, prefix included, though e.name keeps only the local part: an
          // end tag named Body does not close soap:Body.
          if (end != name) return Error("an end tag that does not match its start tag");
          while (at_ < t_.size() && IsBlank(t_[at_])) ++at_;
          if (at_ >= t_.size() || t_[at_] != '>') return Error("an unended end tag");
          ++at_;
          return true;
        }
        if (Starts("<!--")) {
          if (!SkipPast("-->")) return Error("an unended comment");
        } else if (Starts("<![CDATA[")) {
          const std::size_t from = at_ + 9;
          const std::size_t close = t_.find("]]>", from);
          if (close == std::string_view::npos) return Error("an unended CDATA section");
          // Copied as it stands, since '&' and '<' have no special meaning inside CDATA.
          e.text.append(t_.substr(from, close - from));
          at_ = close + 3;
        } else if (Starts("<?")) {
          if (!SkipPast("?>")) return Error("an unended processing instruction");
        } else if (Starts("<!")) {
          return Error("a declaration inside an element");
        } else {
          e.children.emplace_back();
          // The reference from back() stays good, because the nested call adds to the child's own
          // children and not to this vector.
          if (!ElementAt(e.children.back(), depth + 1)) return false;
        }
      } else if (c == '&') {
        ++at_;
        if (!Reference(e.text)) return false;
      } else {
        // c is neither '<' nor '&', so this takes at least one byte and the loop moves on. Text on
        // both sides of a child is joined: "a", a child, then "c" gives "ac". Blanks used for
        // layout are kept too.
        const std::size_t next = t_.find_first_of("<&", at_);
        const std::size_t end = next == std::string_view::npos ? t_.size() : next;
        e.text.append(t_.substr(at_, end - at_));
        at_ = end;
      }
    }
  }

  std::string_view t_;
  std::size_t at_ = 0;
  std::size_t elements_ = 0;
  std::string why_ = "a fault";
};

}  // namespace

bool Read(std::string_view text, Element& root, std::string& reason) {
  // ElementAt appends to what it is given, so root must start empty. It is emptied again after a
  // failure, so a caller never sees half a tree.
  root = Element{};
  Reader reader(text);
  if (!reader.Document(root, reason)) {
    root = Element{};
    return false;
  }
  return true;
}

std::string Escaped(std::string_view text) {
  const std::string utf8 = encoding::Repaired(text);
  std::string out;
  out.reserve(utf8.size() + 16);
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // The cast matters where char is signed: bytes from 0x80 up would be negative there, count
        // as below 0x20 and turn into '?'.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') out += '?';
        else out += c;
    }
  }
  return out;
}

}  // namespace xml
