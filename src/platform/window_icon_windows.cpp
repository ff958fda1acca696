// The window icon on Windows: the executable's own icon resource 32512, read back as RGBA pixels
// at the system's large-icon size. The PNG handed in is not needed here.

#include "platform/window_icon.h"
#include "platform/win32_text.h"

#include <memory>

namespace balcora::platform {
namespace {

constexpr int application_icon_resource = 32512;

// The icon is loaded without LR_SHARED, so it belongs to this code and must be destroyed.
struct IconDestroyer {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconPtr = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

struct BitmapDeleter {
  void operator()(HBITMAP bitmap) const {
    if (bitmap) DeleteObject(bitmap);
  }
};
using BitmapPtr = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// A screen context from GetDC is handed back with ReleaseDC, not deleted.
struct ScreenDc {
  HDC dc = GetDC(nullptr);
  ~ScreenDc() {
    if (dc) ReleaseDC(nullptr, dc);
  }
};

// The bitmap's pixels as top-down 32-bit BGRA rows.
std::optional<std::vector<std::uint8_t>> read_bits(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height asks for top-down rows; a positive one would deliver the image upside down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Rows of 32-bit pixels need no padding, so 32 x 32 takes exactly 4096 bytes.
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width) * height * 4);
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS) == 0) {
    return std::nullopt;
  }
  return bits;
}

}  // namespace

int window_icon_request_size(int system_metric) { return system_metric > 0 ? system_metric : 32; }

// Width and height come from separate system metrics, each falling back to 32, so the result need
// not be square.
std::variant<RgbaImage, std::string> decode_window_icon(std::span<const std::uint8_t>, int) {
  const int width = window_icon_request_size(GetSystemMetrics(SM_CXICON));
  const int height = window_icon_request_size(GetSystemMetrics(SM_CYICON));
  const IconPtr icon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                   MAKEINTRESOURCEW(application_icon_resource), IMAGE_ICON, width,
                                                   height, LR_DEFAULTCOLOR)));
  if (!icon) return win32::last_error_message();

  ICONINFO parts{};
  if (!GetIconInfo(icon.get(), &parts)) return win32::last_error_message();
  // GetIconInfo creates both bitmaps for the caller to delete. They are wrapped before the check
  // below, so the mask is freed on that early return too.
  const BitmapPtr colour(parts.hbmColor);
  const BitmapPtr mask(parts.hbmMask);
  // A monochrome icon has no colour bitmap; its image sits in the mask alone.
  if (!colour) return std::string("monochrome icons are not supported");

  const ScreenDc screen;
  auto colour_bits = read_bits(screen.dc, colour.get(), width, height);
  // The one-bit mask is expanded to 32 bits as well: a clear bit reads as 0 and a set bit as 255
  // in each colour byte, so both buffers share the same offsets.
  auto mask_bits = read_bits(screen.dc, mask.get(), width, height);
  if (!colour_bits || !mask_bits) return win32::last_error_message();

  // An icon without an alpha channel of its own takes its transparency from the mask.
  bool has_alpha = false;
  // Starts at 3, the alpha byte of the first BGRA pixel. A single non-zero value means the icon's
  // own alpha is used throughout.
  for (std::size_t i = 3; i < colour_bits->size(); i += 4) has_alpha = has_alpha || (*colour_bits)[i] != 0;

  RgbaImage image{width, height, std::vector<std::uint8_t>(colour_bits->size())};
  for (std::size_t i = 0; i < colour_bits->size(); i += 4) {
    // Red and blue trade places: BGRA 10, 20, 30, 255 becomes RGBA 30, 20, 10, 255.
    image.pixels[i] = (*colour_bits)[i + 2];
    image.pixels[i + 1] = (*colour_bits)[i + 1];
    image.pixels[i + 2] = (*colour_bits)[i];
    // A set mask bit means the screen shows through, so without own alpha a mask byte of 255 gives
    // alpha 0, and 0 gives 255.
    image.pixels[i + 3] = has_alpha ? (*colour_bits)[i + 3] : ((*mask_bits)[i] != 0 ? 0 : 255);
  }
  return image;
}

}  // namespace balcora::platform
