/*
 * Turns encoded image bytes into tightly packed RGBA pixels with gdk-pixbuf. The bytes pass
 * through a loader, and the picture is scaled to the requested square, given an alpha channel and
 * copied out row by row. A stage that yields nothing ends the work with a text instead of an
 * image.
 */
#include "platform/window_icon.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

namespace balcora::platform {
namespace {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using PixbufPtr = std::unique_ptr<GdkPixbuf, GObjectUnref>;
using LoaderPtr = std::unique_ptr<GdkPixbufLoader, GObjectUnref>;

// Frees the error it is given, so the message is copied out first.
std::string take_message(GError* error) {
  std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

}  // namespace

int window_icon_request_size(int system_metric) { return system_metric > 0 ? system_metric : 32; }

std::variant<RgbaImage, std::string> decode_window_icon(std::span<const std::uint8_t> png, int size) {
  if (png.empty()) return std::string("the executable carries no icon");
  LoaderPtr loader(gdk_pixbuf_loader_new());
  GError* error = nullptr;
  // Closing marks the end of the data, so a truncated image can still fail here after a successful
  // write.
  if (!gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), &error) ||
      !gdk_pixbuf_loader_close(loader.get(), &error)) {
    return take_message(error);
  }
  // Borrowed from the loader, so it gets no PixbufPtr and is valid only while the loader lives.
  GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!decoded) return std::string("the icon could not be decoded");
  PixbufPtr scaled(gdk_pixbuf_scale_simple(decoded, size, size, GDK_INTERP_BILINEAR));
  if (!scaled) return std::string("the icon could not be scaled");
  // FALSE turns no colour transparent: existing alpha is kept, and an image without any becomes
  // opaque. The copy below relies on the resulting four bytes per pixel.
  PixbufPtr rgba(gdk_pixbuf_add_alpha(scaled.get(), FALSE, 0, 0, 0));
  if (!rgba) return std::string("the icon has no colour pixels");

  RgbaImage image;
  image.width = gdk_pixbuf_get_width(rgba.get());
  image.height = gdk_pixbuf_get_height(rgba.get());
  const int stride = gdk_pixbuf_get_rowstride(rgba.get());
  const guint8* pixels = gdk_pixbuf_read_pixels(rgba.get());
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    // The stride may exceed width * 4, so each row is located by stride but copied without
    // padding.
    const guint8* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    image.pixels.insert(image.pixels.end(), row, row + static_cast<std::ptrdiff_t>(image.width) * 4);
  }
  return image;
}

}  // namespace balcora::platform
