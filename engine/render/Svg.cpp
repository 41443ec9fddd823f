#include "engine/render/Svg.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

struct SvgDocument::Handle {
  RsvgHandle* rsvg = nullptr;
  ~Handle() {
    if (rsvg) g_object_unref(rsvg);
  }
};

SvgDocument::SvgDocument(std::unique_ptr<Handle> handle, Vec2 size) : handle_(std::move(handle)), size_(size) {}
SvgDocument::SvgDocument(SvgDocument&&) noexcept = default;
SvgDocument& SvgDocument::operator=(SvgDocument&&) noexcept = default;
SvgDocument::~SvgDocument() = default;

namespace {

std::string TakeMessage(GError* err, const char* fallback) {
  std::string message = err && err->message ? err->message : fallback;
  if (err) g_error_free(err);
  // librsvg's parser messages end in newlines; a log line must stay one line.
  std::replace(message.begin(), message.end(), '\n', ' ');
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

}  // namespace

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
    error = "no usable size (give the root width, height and viewBox in px)";
    return std::nullopt;
  }
  return SvgDocument(std::move(handle), {static_cast<float>(w), static_cast<float>(h)});
}

bool SvgDocument::HasElement(std::string_view id) const {
  if (id.empty()) return true;
  const std::string ref = "#" + std::string(id);
  return rsvg_handle_has_sub(handle_->rsvg, ref.c_str());
}

Image SvgDocument::Rasterise(std::string_view element, float scale, std::string& error) const {
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  const int w = std::max(1, static_cast<int>(std::lround(size_.x * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(size_.y * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    error = "cannot allocate the raster";
    return {};
  }
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  GError* err = nullptr;
  gboolean ok = FALSE;
  if (element.empty()) {
    ok = rsvg_handle_render_document(handle_->rsvg, cr, &viewport, &err);
  } else {
    const std::string ref = "#" + std::string(element);
    ok = rsvg_handle_render_layer(handle_->rsvg, cr, ref.c_str(), &viewport, &err);
  }
  cairo_destroy(cr);
  Image img;
  if (!ok) {
    error = TakeMessage(err, "rendering failed");
  } else {
    cairo_surface_flush(surface);
    img = Image::Filled(w, h, 0);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
      std::memcpy(&img.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], data + static_cast<std::ptrdiff_t>(y) * stride,
                  static_cast<std::size_t>(w) * 4);
    Unpremultiply(img.pixels);
  }
  cairo_surface_destroy(surface);
  return img;
}

}  // namespace engine
