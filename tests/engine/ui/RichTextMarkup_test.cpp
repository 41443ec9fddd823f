/*
 * Checks the parser that turns tagged text into runs of plain text with a style, and the colour
 * parser that can also be called alone. Parsed runs are flattened to short strings, so a case can
 * compare text, styles and the split into runs at once. Markup that is not well formed has to come
 * back as ordinary text, with nothing lost and no style applied.
 */
#include "engine/ui/RichTextMarkup.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

using engine::Color;
using engine::ui::ParseColor;
using engine::ui::ParseRichText;
using engine::ui::RichTextDocument;

namespace {

// "text" followed by its style: [#RRGGBBAA] [b] [i] [u] [size=N] [x0.5] [link=N].
std::vector<std::string> Describe(const RichTextDocument& doc) {
  // Only what differs from the default style is written, so an unstyled run is just its quoted
  // text and an unexpected style shows up as an extra word.
  std::vector<std::string> out;
  for (const auto& r : doc.runs) {
    std::string s = "'" + r.text + "'";
    if (r.style.color) {
      const Color c = *r.style.color;
      // Adding a half rounds to the nearest byte, so an alpha of 128/255 prints as 80 in
      // hexadecimal and not one lower through float error.
      auto b = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
      s += fmt::format(" #{:02X}{:02X}{:02X}{:02X}", b(c.r), b(c.g), b(c.b), b(c.a));
    }
    if (r.style.bold) s += " b";
    if (r.style.italic) s += " i";
    if (r.style.underline) s += " u";
    if (r.style.size > 0) s += fmt::format(" size={}", r.style.size);
    if (r.style.sizeScale != 1) s += fmt::format(" x{}", r.style.sizeScale);
    if (r.style.link >= 0) s += fmt::format(" link={}", r.style.link);
    out.push_back(s);
  }
  return out;
}

using Runs = std::vector<std::string>;

}  // namespace

TEST(RichTextMarkup, WellFormedMarkupBecomesStyledRuns) {
  struct Case {
    const char* markup;
    Runs runs;
  };
  // Tag names ignore case, and a tag left open lasts to the end of the text. Closing an inner
  // colour brings back the outer one. Tags may also close out of order: in "<b><i>x</b>y</i>" the
  // first closing tag ends bold alone, so y is still italic.
  const Case cases[] = {
      {"plain", {"'plain'"}},
      {"Total: <color=#00FFFF>14</color>", {"'Total: '", "'14' #00FFFFFF"}},
      {"<color=red>a</color><COLOR=\"#0F08\">b</color>c", {"'a' #FF0000FF", "'b' #00FF0088", "'c'"}},
      {"<#FF000080>short</color>", {"'short' #FF000080"}},
      {"<b>x<i>y</i></b>z", {"'x' b", "'y' b i", "'z'"}},
      {"<b><i>x</b>y</i>", {"'x' b i", "'y' i"}},
      {"<size=40>big</size><size=50%>half</size>", {"'big' size=40", "'half' x0.5"}},
      {"<u>under</u>", {"'under' u"}},
      {"a<br>b", {"'a\nb'"}},
      {"<color=orange>open to the end", {"'open to the end' #FFA500FF"}},
      {"<link=\"https://example.org/p\">site</link> and <link=market://x>store</link>",
       {"'site' link=0", "' and '", "'store' link=1"}},
      {"<color=red><color=blue>in</color>out</color>", {"'in' #0000FFFF", "'out' #FF0000FF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(Describe(ParseRichText(c.markup)), c.runs);
  }
  // A run holds a link's index, not its address, so the list is checked separately. Double and
  // single quotes around the value are both dropped.
  const auto doc = ParseRichText("<link=\"https://example.org/p\">site</link> and <link='market://x'>store</link>");
  EXPECT_EQ(doc.links, (std::vector<std::string>{"https://example.org/p", "market://x"}));
}

TEST(RichTextMarkup, MalformedMarkupIsShownAsWritten) {
  // A rejected opening tag leaves its closing tag without a partner, and that one has to stay in
  // the text as well.
  const char* cases[] = {
      "<color=#GGG>x</color>",
      "<color=#12345>x</color>",
      "<colour=red>x</colour>",
      "<color>x</color>",
      "a < b and c > d",
      "</b>stray",
      "<color=red",
      "<link>x</link>",
      "<link=\"\">x</link>",
      "<size=-3>x</size>",
      "<size=big>x</size>",
      "<b=1>x</b>",
      "<br=2>",
      "<>",
      "</>",
      "< b>x",
      "<color=red x",
  };
  for (const char* markup : cases) {
    SCOPED_TRACE(markup);
    const RichTextDocument doc = ParseRichText(markup);
    EXPECT_EQ(doc.PlainText(), markup);
    // The text alone would not reveal a tag that was kept as written but still changed the style.
    for (const auto& r : doc.runs) EXPECT_EQ(r.style, engine::ui::TextStyle{});
  }
  // A stray '<' stays, and the well-formed tag after it still applies.
  EXPECT_EQ(Describe(ParseRichText("<<b>>")), (Runs{"'<'", "'>' b"}));
  EXPECT_EQ(Describe(ParseRichText("1 < 2 <b>yes</b>")), (Runs{"'1 < 2 '", "'yes' b"}));
}

TEST(RichTextMarkup, ColourValues) {
  struct Case {
    const char* text;
    std::optional<Color> color;
  };
  // Short forms repeat each digit, so "#f00" is full red, and eight digits end with the alpha.
  // Names ignore case and surrounding spaces. Other lengths, bad digits and unknown names give no
  // value instead of a default colour.
  const Case cases[] = {
      {"#FFF", Color::White()},
      {"#f00", Color{1, 0, 0, 1}},
      {"#FF000080", Color::FromBytes(255, 0, 0, 128)},
      {"#00ff0080", Color::FromBytes(0, 255, 0, 128)},
      {"Orange", Color::FromBytes(255, 165, 0)},
      {"  cyan ", Color{0, 1, 1, 1}},
      {"#12345", std::nullopt},
      {"#12G", std::nullopt},
      {"rainbow", std::nullopt},
      {"", std::nullopt},
      {"#", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseColor(c.text), c.color);
  }
}
