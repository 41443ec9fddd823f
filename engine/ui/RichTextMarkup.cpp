/*
 * Parses markup in one pass into runs of text that each carry one style. Plain characters gather
 * in a pending buffer while open tags sit on a stack; before the stack changes, the buffer is
 * flushed into a run with the style the stack gives at that moment. A tag that is refused changes
 * nothing, and its characters go into the text.
 */
#include "engine/ui/RichTextMarkup.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine::ui {
namespace {

// Touches ASCII letters only, so the bytes of UTF-8 text pass through and the locale plays no
// part.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  // The length test matters for a lone quote character, which is its own front and back.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Named {
  std::string_view name;
  std::uint32_t rgb;
};
// Names must be lower case, since ParseColor lowers its input before comparing. Values are packed
// as 0xRRGGBB.
constexpr std::array<Named, 24> kNamedColors{{
    {"black", 0x000000},    {"white", 0xFFFFFF},     {"red", 0xFF0000},    {"green", 0x008000},
    {"blue", 0x0000FF},     {"yellow", 0xFFFF00},    {"orange", 0xFFA500}, {"purple", 0xA020F0},
    {"cyan", 0x00FFFF},     {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF},
    {"grey", 0x808080},     {"gray", 0x808080},      {"lime", 0x00FF00},   {"brown", 0xA52A2A},
    {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},    {"silver", 0xC0C0C0},    {"teal", 0x008080},   {"pink", 0xFFC0CB},
}};

std::optional<float> SizeValue(std::string_view v, bool& percent) {
  percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  float x = 0;
  const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
  // The number must fill the whole value, so "12px" is refused, as is a bare "%". from_chars also
  // accepts "inf" and "nan", hence the finite test.
  if (v.empty() || ec != std::errc() || ptr != v.data() + v.size() || !std::isfinite(x) || x <= 0) return std::nullopt;
  return x;
}

enum class TagKind { Color, Bold, Italic, Underline, Size, Link };

struct OpenTag {
  TagKind kind;
  Color color;
  float size = 0;
  bool percent = false;
  int link = -1;
};

std::optional<TagKind> KindNamed(std::string_view name) {
  if (name == "color") return TagKind::Color;
  if (name == "b") return TagKind::Bold;
  if (name == "i") return TagKind::Italic;
  if (name == "u") return TagKind::Underline;
  if (name == "size") return TagKind::Size;
  if (name == "link") return TagKind::Link;
  return std::nullopt;
}

// Applies tags from the outermost in, so inner ones win. Percentages multiply, while an absolute
// size resets the scale: 50%, then 40, then 150% gives size 40 at scale 1.5, which is 60.
TextStyle StyleOf(const std::vector<OpenTag>& stack) {
  TextStyle s;
  for (const OpenTag& t : stack) {
    switch (t.kind) {
      case TagKind::Color: s.color = t.color; break;
      case TagKind::Bold: s.bold = true; break;
      case TagKind::Italic: s.italic = true; break;
      case TagKind::Underline: s.underline = true; break;
      case TagKind::Size:
        if (t.percent) {
          s.sizeScale *= t.size / 100;
        } else {
          s.size = t.size;
          s.sizeScale = 1;
        }
        break;
      case TagKind::Link: s.link = t.link; break;
    }
  }
  return s;
}

class Parser {
 public:
  RichTextDocument Run(std::string_view markup) {
    std::size_t i = 0;
    while (i < markup.size()) {
      const char c = markup[i];
      if (c == '<') {
        // Stopping at either bracket keeps a stray "<" from swallowing a later tag: in "1 < 2 <b>"
        // the first one finds another "<" and stays text.
        const std::size_t close = markup.find_first_of("<>", i + 1);
        if (close != std::string_view::npos && markup[close] == '>' && Tag(markup.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // After a refused tag only the "<" is taken here; the scan resumes at the next character, so
      // the rest follows as ordinary text.
      pending_ += c;
      ++i;
    }
    // Tags still open at the end keep their effect up to here.
    Flush();
    return std::move(doc_);
  }

 private:
  // Applies a tag; false leaves it to be shown as text.
  bool Tag(std::string_view body) {
    if (body.empty()) return false;
    if (body.front() == '/') {
      const auto kind = KindNamed(LowerCopy(Trim(body.substr(1))));
      if (!kind) return false;
      // Closes the nearest open tag of its kind, even under others: in "<b><i>x</b>y</i>" x is
      // bold and italic, y only italic. With none open, the closing tag is shown as text.
      for (std::size_t k = stack_.size(); k-- > 0;) {
        if (stack_[k].kind != *kind) continue;
        Flush();
        stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(k));
        return true;
      }
      return false;
    }
    if (body.front() == ' ' || body.front() == '\t') return false;
    // The short form <#ff0000> opens a colour, so it is closed by </color>.
    if (body.front() == '#') return Open({TagKind::Color, {}, 0, false, -1}, body);
    // Splits at the first "=", so an address may contain more of them. Without one, substr takes
    // the whole body as the name.
    const std::size_t eq = body.find('=');
    const std::string name = LowerCopy(Trim(body.substr(0, eq)));
    const bool hasValue = eq != std::string_view::npos;
    const std::string_view value = hasValue ? Unquote(Trim(body.substr(eq + 1))) : std::string_view{};
    if (name == "br") {
      if (hasValue) return false;
      pending_ += '\n';
      return true;
    }
    const auto kind = KindNamed(name);
    if (!kind) return false;
    OpenTag tag{*kind, {}, 0, false, -1};
    // Colour, size and link need a value and the others must have none: <color> and <b=1> both
    // stay text.
    if ((*kind == TagKind::Color || *kind == TagKind::Size || *kind == TagKind::Link) != hasValue) return false;
    return Open(tag, value);
  }

  bool Open(OpenTag tag, std::string_view value) {
    switch (tag.kind) {
      case TagKind::Color: {
        auto c = ParseColor(value);
        if (!c) return false;
        tag.color = *c;
        break;
      }
      case TagKind::Size: {
        auto v = SizeValue(value, tag.percent);
        if (!v) return false;
        tag.size = *v;
        break;
      }
      case TagKind::Link:
        if (value.empty()) return false;
        // The index the address is about to get. Each link tag adds its own entry, even for a
        // repeated address.
        tag.link = static_cast<int>(doc_.links.size());
        doc_.links.emplace_back(value);
        break;
      default:
        break;
    }
    // Reached only once the value has passed; text gathered so far belongs to the style before
    // this tag.
    Flush();
    stack_.push_back(tag);
    return true;
  }

  void Flush() {
    if (pending_.empty()) return;
    TextStyle style = StyleOf(stack_);
    // Joins text whose style did not really change: "a<b></b>c" ends up as the single run "ac".
    if (!doc_.runs.empty() && doc_.runs.back().style == style)
      doc_.runs.back().text += pending_;
    else
      doc_.runs.push_back({std::move(pending_), style});
    // Needed on both paths: one copies the buffer, the other leaves it in an unspecified
    // moved-from state.
    pending_.clear();
  }

  RichTextDocument doc_;
  std::vector<OpenTag> stack_;
  std::string pending_;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
  value = Trim(value);
  if (!value.empty() && value.front() == '#') {
    const std::string_view h = value.substr(1);
    // Checked up front so the helpers below never see the -1 of Hex.
    for (char ch : h)
      if (Hex(ch) < 0) return std::nullopt;
    // Doubles one digit: f gives 15 * 17 = 255 and 8 gives 136, so #f80 equals #ff8800. A fourth
    // digit or pair is the alpha.
    auto nib = [&](std::size_t i) { return static_cast<std::uint8_t>(Hex(h[i]) * 17); };
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(Hex(h[i]) * 16 + Hex(h[i + 1])); };
    switch (h.size()) {
      case 3: return Color::FromBytes(nib(0), nib(1), nib(2));
      case 4: return Color::FromBytes(nib(0), nib(1), nib(2), nib(3));
      case 6: return Color::FromBytes(byte(0), byte(2), byte(4));
      case 8: return Color::FromBytes(byte(0), byte(2), byte(4), byte(6));
      default: return std::nullopt;
    }
  }
  const std::string name = LowerCopy(value);
  for (const Named& n : kNamedColors)
    if (n.name == name)
      return Color::FromBytes(static_cast<std::uint8_t>(n.rgb >> 16), static_cast<std::uint8_t>(n.rgb >> 8), static_cast<std::uint8_t>(n.rgb));
  return std::nullopt;
}

// Refused tags are part of the runs and so appear here; accepted ones leave no trace except the
// newline of <br>.
std::string RichTextDocument::PlainText() const {
  std::string out;
  for (const TextRun& r : runs) out += r.text;
  return out;
}

RichTextDocument ParseRichText(std::string_view markup) { return Parser().Run(markup); }

}  // namespace engine::ui
