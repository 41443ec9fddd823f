/*
 * Reads SVG files through librsvg and draws them with cairo into Image pixels. A document's size
 * can be had in two ways: ReadSize scans the root tag as text and gives up on unusual forms, while
 * Load parses the file and asks librsvg. Both accept only finite sizes of at least 1 by 1, which
 * Rasterise relies on when it divides by the size. Drawing stretches the document's frame over the
 * whole raster, then converts cairo's premultiplied pixels before returning them.
 */
#include "engine/render/Svg.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/resources/OutsideFile.hpp"

namespace engine {

// Owns one reference to the librsvg object. SvgDocument holds it by unique_ptr, so a move passes
// the pointer on and the reference is dropped once.
struct SvgDocument::Handle {
  RsvgHandle* rsvg = nullptr;
  ~Handle() {
    if (rsvg) g_object_unref(rsvg);
  }
};

SvgDocument::SvgDocument(std::unique_ptr<Handle> handle, Vec2 size) : handle_(std::move(handle)), size_(size) {}
// The moves and the destructor are defaulted here because unique_ptr needs the complete Handle to
// delete it, and the header only declares that type.
SvgDocument::SvgDocument(SvgDocument&&) noexcept = default;
SvgDocument& SvgDocument::operator=(SvgDocument&&) noexcept = default;
SvgDocument::~SvgDocument() = default;

namespace {

// Takes over err and frees it, so the caller must not use it afterwards. A null err gives the
// fallback text.
std::string TakeMessage(GError* err, const char* fallback) {
  std::string message = err && err->message ? err->message : fallback;
  if (err) g_error_free(err);
  // librsvg's parser messages end in newlines; a log line must stay one line.
  std::replace(message.begin(), message.end(), '\n', ' ');
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

// A plain non-negative number ("12", "12.5"), optionally in "px"; false for
// any other unit or form, which only the full parser may judge.
bool PlainPixels(std::string_view v, double& out) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  // "12.5px" becomes "12.5". A bare "px" is too short to be cut and fails the digit test, as do
  // "12 px" with its inner space, "50%" and "1e3".
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  // Empty also stands for an absent attribute, so a root with a width but no height is refused
  // here.
  if (v.empty() || v.size() > 32) return false;
  int dots = 0;
  for (char c : v) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return false;
  }
  if (dots > 1 || v == ".") return false;
  // strtod needs a terminated string, which a string_view does not promise.
  out = std::strtod(std::string(v).c_str(), nullptr);
  return true;
}

// The root element's width, height and viewBox attribute values, raw; false
// when the file does not start plainly with an <svg> element.
bool RootAttributes(std::string_view text, std::string_view& width, std::string_view& height, std::string_view& viewBox) {
  std::size_t i = 0;
  for (;;) {
    i = text.find('<', i);
    if (i == std::string_view::npos) return false;
    if (text.compare(i, 4, "<!--") == 0) {
      i = text.find("-->", i + 4);
      if (i == std::string_view::npos) return false;
      i += 3;
    } else if (text.compare(i, 2, "<?") == 0) {
      i = text.find("?>", i + 2);
      if (i == std::string_view::npos) return false;
      i += 2;
    } else {
      break;  // a doctype may declare entities: left to the parser
    }
  }
  // Whitespace must follow the name, so "<svg:svg" and "<svgx" are refused. A bare "<svg>" is too,
  // and has no size to read anyway.
  if (text.compare(i, 4, "<svg") != 0 || i + 4 >= text.size()) return false;
  const char after = text[i + 4];
  if (after != ' ' && after != '\t' && after != '\n' && after != '\r') return false;
  i += 4;
  for (;;) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    if (i >= text.size()) return false;
    // The end of the tag is a success even if none of the three attributes was seen; their views
    // then stay empty.
    if (text[i] == '>' || text[i] == '/') return true;
    const std::size_t nameStart = i;
    while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r' &&
           text[i] != '>')
      ++i;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    if (i >= text.size() || text[i] != '=') return false;
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return false;
    const char quote = text[i++];
    // Only the same quote character closes the value, so a '>' or the other kind of quote inside
    // it does not end it early.
    const std::size_t end = text.find(quote, i);
    if (end == std::string_view::npos) return false;
    const std::string_view value = text.substr(i, end - i);
    if (value.find('&') != std::string_view::npos) return false;  // entities: left to the parser
    if (name == "width") width = value;
    else if (name == "height") height = value;
    else if (name == "viewBox") viewBox = value;
    i = end + 1;
  }
}

}  // namespace

std::optional<Vec2> SvgDocument::ReadSize(const std::filesystem::path& file) {
  const auto read = ReadOutsideFile(file, 64u << 20);
  // No reason is given: nullopt only passes the question on to Load, which supplies the error
  // text.
  if (!read.Ok()) return std::nullopt;
  // Views into read.text, so read must outlive them.
  std::string_view width, height, viewBox;
  if (!RootAttributes(read.text, width, height, viewBox)) return std::nullopt;
  double w = 0, h = 0;
  // One of width and height is enough to need both in plain pixels; the viewBox counts only when
  // both are empty.
  if (!width.empty() || !height.empty()) {
    if (!PlainPixels(width, w) || !PlainPixels(height, h)) return std::nullopt;
  } else {
    std::string box(viewBox);
    // strtod skips spaces but stops at a comma. "0 0 200,100" becomes four numbers, and the last
    // two give 200 by 100.
    std::replace(box.begin(), box.end(), ',', ' ');
    std::vector<double> numbers;
    const char* p = box.c_str();
    char* end = nullptr;
    // When no number can be read, strtod sets end back to p, which ends the loop.
    for (double n = std::strtod(p, &end); end != p; n = std::strtod(p, &end)) {
      numbers.push_back(n);
      p = end;
    }
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    // Leftover text is refused as well: "0 0 20px 10" stops at the "px" after three numbers.
    if (numbers.size() != 4 || *p != '\0') return std::nullopt;
    w = numbers[2];
    h = numbers[3];
  }
  // Written as a negated test so that NaN fails it. strtod also accepts "inf", which passes the
  // comparison and needs isfinite.
  if (!(w >= 1 && h >= 1) || !std::isfinite(w) || !std::isfinite(h)) return std::nullopt;
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

std::optional<SvgDocument> SvgDocument::Load(const std::filesystem::path& file, std::string& error) {
  GError* err = nullptr;
  auto handle = std::make_unique<Handle>();
  handle->rsvg = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!handle->rsvg) {
    error = TakeMessage(err, "cannot read the file");
    return std::nullopt;
  }
  // Pixel sizes for CSS units at 96 dpi; the art gives plain px anyway.
  rsvg_handle_set_dpi(handle->rsvg, 96.0);
  double w = 0, h = 0;
  // False when width and height cannot be turned into pixels on their own, such as percentages;
  // the viewBox then gives the size.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle->rsvg, &w, &h)) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle->rsvg, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox) {
      w = viewBox.width;
      h = viewBox.height;
    }
  }
  if (!(w >= 1 && h >= 1) || !std::isfinite(w) || !std::isfinite(h)) {
    // The parsed document is released by handle's destructor on this return.
    error = "no usable size (give the root width, height and viewBox in px)";
    return std::nullopt;
  }
  return SvgDocument(std::move(handle), {static_cast<float>(w), static_cast<float>(h)});
}

bool SvgDocument::HasElement(std::string_view id) const {
  // An empty id means the whole document, as in Rasterise, so it always counts as present.
  if (id.empty()) return true;
  const std::string ref = "#" + std::string(id);
  return rsvg_handle_has_sub(handle_->rsvg, ref.c_str());
}

Image SvgDocument::Rasterise(std::string_view element, float scale, std::string& error) const {
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  // A 100x50 document at scale 1.5 gives 150x75. A side that rounds to 0 is raised to one pixel.
  const int w = std::max(1, static_cast<int>(std::lround(size_.x * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(size_.y * scale)));
  return Rasterise(element, w, h, error);
}

Image SvgDocument::Rasterise(std::string_view element, int w, int h, std::string& error) const {
  w = std::max(1, w);
  h = std::max(1, h);
  // Past cairo's own limit of a side, or its row stride not whole pixels.
  if (w > 32767 || h > 32767 || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w) != w * 4) {
    error = "cannot allocate the raster";
    return {};
  }
  // Drawn straight into the image's own pixels: no second screen-sized
  // buffer to fault in, copy and give back.
  Image img;
  try {
    // Zero is fully transparent, so places the art does not cover stay clear.
    img = Image::Filled(w, h, 0);
  } catch (const std::bad_alloc&) {
    error = "cannot allocate the raster";
    return {};
  }
  // The surface borrows these pixels and does not own them: img must not be moved or resized until
  // the surface is destroyed.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, w, h, w * 4);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // cairo returns an error surface and not null on failure, and that too has to be destroyed.
    cairo_surface_destroy(surface);
    error = "cannot allocate the raster";
    return {};
  }
  cairo_t* cr = cairo_create(surface);
  // The document in its own frame, stretched onto the raster: librsvg would
  // keep the aspect ratio of a viewport and leave an empty rim instead.
  cairo_scale(cr, static_cast<double>(w) / size_.x, static_cast<double>(h) / size_.y);
  // In document units, ahead of the scale above: a 100x50 document on a 300x100 raster is scaled
  // by 3 across and 2 down, so this frame fills it exactly.
  const RsvgRectangle viewport{0, 0, static_cast<double>(size_.x), static_cast<double>(size_.y)};
  GError* err = nullptr;
  gboolean ok = FALSE;
  if (element.empty()) {
    ok = rsvg_handle_render_document(handle_->rsvg, cr, &viewport, &err);
  } else {
    const std::string ref = "#" + std::string(element);
    // A layer is drawn where it sits in the document's frame, so rasters of different elements at
    // one size line up.
    ok = rsvg_handle_render_layer(handle_->rsvg, cr, ref.c_str(), &viewport, &err);
  }
  cairo_destroy(cr);
  // Pending drawing must reach the pixels before they are read below.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (!ok) {
    error = TakeMessage(err, "rendering failed");
    return {};
  }
  // cairo's ARGB32 holds colour already multiplied by alpha: half-transparent white is 0x80808080.
  Unpremultiply(img.pixels);
  return img;
}

}  // namespace engine
