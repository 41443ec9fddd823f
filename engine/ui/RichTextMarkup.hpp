#pragma once
// Reads the markup of rich texts into runs of plain text that share a style.
// Tags: <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name>…</color> (also the short
// <#RRGGBB>…</color>), <b>, <i>, <u>, <size=40> or <size=150%>…</size>,
// <link="address">…</link>, and <br> for a line break. Tags nest; a closing
// tag closes the latest open tag of its kind; tags left open run to the end.
// Anything that is not a well-formed known tag (an unknown name, a bad
// value, a stray closing tag, a '<' without '>') stays in the text as it was
// written.
//
//   auto doc = engine::ui::ParseRichText("Total: <color=#00FFFF>14</color>");
//   // runs: {"Total: ", default}, {"14", cyan}
//
// A pure function: no state, nothing logged.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.hpp"

namespace engine::ui {

struct TextStyle {
  std::optional<Color> color;  // none: the label's own colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  float size = 0;       // font size in canvas units; 0: the label's size
  float sizeScale = 1;  // from percentages, times the size above
  int link = -1;        // index into RichTextDocument::links
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
};

struct RichTextDocument {
  std::vector<TextRun> runs;
  std::vector<std::string> links;
  // The text without its markup.
  std::string PlainText() const;
};

RichTextDocument ParseRichText(std::string_view markup);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, blue,
// orange…, case ignored). Null when it is none of these.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace engine::ui
