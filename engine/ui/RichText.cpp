/*
 * Turns a parsed document into positioned pieces of text, draws them and follows the pointer over
 * links. Layout runs on demand: it splits runs into tokens, breaks them into lines, merges each
 * line's tokens into pieces and aligns the block in the element's rectangle. Drawing, hit tests
 * and the preferred size all go through it, so they see the same pieces. Colours stay out of the
 * layout and are settled while drawing.
 */
#include "engine/ui/RichText.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {
namespace {

// A function-local static is built on first use, so installing an opener does not depend on the
// order of static initialisation.
RichText::UrlOpener& opener() {
  static RichText::UrlOpener fn;
  return fn;
}

// A token never spans two runs, so a word whose style changes midway becomes several tokens.
struct Token {
  enum class Kind { Word, Space, Newline } kind;
  std::string text;
  int run;
};

std::vector<Token> Tokenize(const RichTextDocument& doc) {
  std::vector<Token> out;
  for (std::size_t r = 0; r < doc.runs.size(); ++r) {
    const std::string& s = doc.runs[r].text;
    std::size_t i = 0;
    while (i < s.size()) {
      const int run = static_cast<int>(r);
      if (s[i] == '\n') {
        out.push_back({Token::Kind::Newline, {}, run});
        ++i;
      } else if (s[i] == ' ') {
        std::size_t j = i;
        while (j < s.size() && s[j] == ' ') ++j;
        out.push_back({Token::Kind::Space, s.substr(i, j - i), run});
        i = j;
      } else {
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
        out.push_back({Token::Kind::Word, s.substr(i, j - i), run});
        i = j;
      }
    }
  }
  return out;
}

// Takes the blank's width as what it adds between two letters. When the measure shows no gain, a
// quarter of the size stands in: 6 at size 24.
float SpaceWidth(float size, FontFace font) {
  const float w = MeasureText("a a", size, font).x - MeasureText("aa", size, font).x;
  return w > 0 ? w : size * 0.25f;
}

float LineHeight(float size, FontFace font) { return MeasureText("Ag", size, font).y; }

// Sizes and widths of a document's runs in one label's face and size.
struct Metrics {
  const RichTextDocument& doc;
  float fontSize;
  FontFace font;

  // A run without its own size takes the label's: label size 30 with a scale of 0.5 gives 15.
  float SizeOf(int run) const {
    const TextStyle& s = doc.runs[static_cast<std::size_t>(run)].style;
    return (s.size > 0 ? s.size : fontSize) * s.sizeScale;
  }
  float WidthOf(const Token& t) const {
    return t.kind == Token::Kind::Space ? SpaceWidth(SizeOf(t.run), font) * static_cast<float>(t.text.size())
                                        : MeasureText(t.text, SizeOf(t.run), font).x;
  }
};

// Lines of tokens, broken before a word that would cross `wrapAt` (0: never).
std::vector<std::vector<Token>> BreakLines(const Metrics& m, float wrapAt) {
  // Starts with one line, so back() is valid and an empty document still yields a line with a
  // height.
  std::vector<std::vector<Token>> lines(1);
  float x = 0;
  for (Token& t : Tokenize(m.doc)) {
    if (t.kind == Token::Kind::Newline) {
      lines.emplace_back();
      x = 0;
      continue;
    }
    const float w = m.WidthOf(t);
    // With wrapAt 100, a word 30 wide at x = 80 goes to a new line. The test for x > 0 leaves a
    // word wider than the limit on a line of its own, where it overflows.
    if (t.kind == Token::Kind::Word && wrapAt > 0 && x > 0 && x + w > wrapAt) {
      while (!lines.back().empty() && lines.back().back().kind == Token::Kind::Space) lines.back().pop_back();
      lines.emplace_back();
      x = 0;
    }
    // x is also 0 right after a newline, so with wrapping on such a line loses its leading blanks;
    // the first line keeps them.
    if (t.kind == Token::Kind::Space && x == 0 && lines.size() > 1 && wrapAt > 0) continue;  // no leading blank after a wrap
    lines.back().push_back(std::move(t));
    x += w;
  }
  return lines;
}

struct Line {
  std::vector<RichText::Piece> pieces;
  float width = 0, height = 0;
};

// One piece per run on the line, laid side by side from x = 0; trailing
// blanks are dropped.
Line BuildLine(const Metrics& m, std::vector<Token>& tokens) {
  while (!tokens.empty() && tokens.back().kind == Token::Kind::Space) tokens.pop_back();
  Line line;
  int run = -1;
  for (const Token& t : tokens) {
    // The start value of -1 matches no run, so the first token opens a piece before any text is
    // appended.
    if (t.run != run) {
      const TextStyle& s = m.doc.runs[static_cast<std::size_t>(t.run)].style;
      line.pieces.push_back({{}, {}, m.SizeOf(t.run), s.color, s.underline, s.link});
      run = t.run;
    }
    line.pieces.back().text += t.text;
  }
  for (RichText::Piece& p : line.pieces) {
    // Measures the joined text of the piece instead of adding up token widths, so the rectangle
    // fits what is drawn.
    const Vec2 size = MeasureText(p.text, p.size, m.font);
    p.rect = {line.width, 0, size.x, size.y};
    line.width += size.x;
    line.height = std::max(line.height, size.y);
  }
  // Keeps blank lines, such as those from two newlines in a row, from collapsing.
  if (line.pieces.empty()) line.height = LineHeight(m.fontSize, m.font);
  return line;
}

// Moves the lines' pieces into `out`, the block of `block` size aligned in `r`.
void PlaceLines(std::vector<Line>& lines, Rect r, Vec2 block, TextAnchor alignment, std::vector<RichText::Piece>& out) {
  const float ax = AnchorAcross(alignment), ad = AnchorDown(alignment);
  // y grows upward. With a height of 100, a block of 40 and ad = 0.5, the first line starts 30
  // below the top edge; ad = 1 rests the block on the bottom edge.
  float top = r.yMax() - (r.height - block.y) * ad;
  for (Line& line : lines) {
    const float left = r.x + (r.width - line.width) * ax;
    for (RichText::Piece& p : line.pieces) {
      p.rect.x += left;
      p.rect.y = top - line.height;  // runs of different sizes share a bottom line
      out.push_back(std::move(p));
    }
    top -= line.height;
  }
}

}  // namespace

void RichText::SetUrlOpener(UrlOpener fn) { opener() = std::move(fn); }

void RichText::SetText(std::string markup) {
  if (markup == text_) return;
  text_ = std::move(markup);
  LayoutInputs::Changed();
  doc_ = ParseRichText(text_);
  // The index pointed into the old document's links.
  hovered_ = -1;
}

const std::vector<RichText::Piece>& RichText::pieces() const {
  Layout();
  return pieces_;
}

// With wrapping on, the block is measured at the element's current width, so the height depends on
// it.
Vec2 RichText::preferredSize() const {
  Layout();
  return block_;
}

void RichText::Layout() const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  // Holds the rectangle's origin as well as its size because pieces store final positions. The
  // text stands for doc_, which is parsed from nothing else.
  Key key{text_, fontSize_, r.width, r.height, r.x, r.y, alignment_, wrap_, font_};
  if (laidOut_ && *laidOut_ == key) return;
  laidOut_ = key;
  pieces_.clear();

  const Metrics metrics{doc_, fontSize_, font_};
  std::vector<Line> lines;
  block_ = {};
  for (auto& tokens : BreakLines(metrics, wrap_ ? r.width : 0)) {
    Line line = BuildLine(metrics, tokens);
    block_.x = std::max(block_.x, line.width);
    block_.y += line.height;
    lines.push_back(std::move(line));
  }
  PlaceLines(lines, r, block_, alignment_, pieces_);
}

// A link broken over several lines has a piece on each, and a hit on one of them is enough.
int RichText::LinkAt(Vec2 screen) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return -1;
  const Vec2 local = rt->ScreenToLocal(screen);
  for (const Piece& p : pieces())
    if (p.link >= 0 && p.rect.Contains(local)) return p.link;
  return -1;
}

void RichText::Draw(RenderQueue& queue) const {
  if (text_.empty()) return;
  const Color base = drawColor();
  if (base.a <= 0) return;
  const Placement world = transform()->WorldPlacement();
  const ScreenFrame f = FrameAt(world);
  // Runs with their own colour still fade with the label and its groups.
  const float fade = color().a * groupAlpha();
  // The tint multiplies the run's own colour, then alpha takes the label's fade: 0.5 under a fade
  // of 0.5 becomes 0.25, given an opaque tint.
  auto shade = [&](Color own) {
    Color c = own * transitionTint();
    c.a *= fade;
    return c;
  };
  for (const Piece& p : pieces()) {
    Color c = p.color ? shade(*p.color) : base;
    // Matches by link index, so every piece of the hovered link changes colour together.
    if (p.link >= 0 && p.link == hovered_ && hoverColor_) c = shade(*hoverColor_);
    ScreenText t;
    t.text = p.text;
    t.position = world.Apply({p.rect.x, p.rect.y, 0}).xy();
    t.size = p.size * f.scaleY;
    t.color = c;
    t.align = TextAlign::Left;
    t.pivot = {0, 0};
    t.rotation = f.rotation;
    t.font = font_;
    if (t.size >= 1) queue.Text(std::move(t));
    // At size 50 the line sits 6 above the bottom of the piece and is 3.5 thick; the minimum of 1
    // takes over at small sizes.
    if (p.underline) SubmitQuad(queue, {p.rect.x, p.rect.y + p.size * 0.12f, p.rect.width, std::max(1.0f, p.size * 0.07f)}, nullptr, {0, 0, 1, 1}, c);
  }
}

void RichText::OnPointerClick(const PointerEventData& e) {
  const int link = LinkAt(e.position);
  if (link < 0) return;
  // A copy, because a handler may call SetText and replace the document that owns the string.
  const std::string url = doc_.links[static_cast<std::size_t>(link)];
  if (linkClicked.HasHandlers()) linkClicked.Raise(url);
  if (opener())
    opener()(url);
  else
    Log::Warning("RichText '{}': no URL opener installed; link \"{}\" not opened", name(), url);
}

void RichText::OnPointerMove(const PointerEventData& e) { hovered_ = LinkAt(e.position); }

void RichText::OnPointerExit(const PointerEventData&) { hovered_ = -1; }

}  // namespace engine::ui
