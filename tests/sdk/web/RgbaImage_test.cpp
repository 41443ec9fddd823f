#include "sdk/web/RgbaImage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/sdk/support/Png.hpp"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A PNG header claiming `width` x `height`; nothing after it.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  std::string h("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (const auto v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) h.push_back(static_cast<char>((v >> shift) & 0xFF));
  }
  return h;
}

TEST(RgbaImage, PeeksTheSizeOfEachFormatWithoutDecoding) {
  const std::string jpeg("\xFF\xD8"
                         "\xFF\xE0\x00\x04\x00\x00"                 // an APP0 segment to skip
                         "\xFF\xC0\x00\x0B\x08\x01\x2C\x02\x58\x01",  // frame: 300 high, 600 wide
                         18);
  const struct {
    const char* name;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"png", PngHeader(640, 480), 640, 480},
      {"jpeg", jpeg, 600, 300},
      {"gif", std::string("GIF89a\x20\x03\x58\x02", 10), 800, 600},
      {"bmp", std::string("BM") + std::string(16, '\0') + std::string("\x10\0\0\0\xF0\xFF\xFF\xFF", 8), 16, 16},
  };
  for (const auto& c : cases) {
    const auto size = sdk::PeekImageSize(Bytes(c.bytes));
    ASSERT_TRUE(std::holds_alternative<sdk::ImageSize>(size)) << c.name;
    EXPECT_EQ(std::get<sdk::ImageSize>(size).width, c.width) << c.name;
    EXPECT_EQ(std::get<sdk::ImageSize>(size).height, c.height) << c.name;
  }
}

TEST(RgbaImage, RefusesWhatItCannotOrMustNotDecode) {
  // A 2x2 screen around a frame of 65280 x 2: the decoder trusts the frame.
  static const char kWideGifFrame[] =
      "GIF89a\x02\x00\x02\x00\x80\x00\x00"           // a 2x2 screen with two colours
      "\x00\x00\x00\xff\xff\xff"
      "\x21\xf9\x04\x00\x00\x00\x00\x00"           // an extension
      "\x2c\x00\x00\x00\x00\x00\xff\x02\x00\x00"   // a frame at 0,0 of 65280 x 2
      "\x02\x02\x44\x01\x00;";
  static const char kGoodGif[] =
      "GIF89a\x02\x00\x02\x00\x80\x00\x00"
      "\x00\x00\x00\xff\xff\xff"
      "\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x00"
      "\x02\x02\x44\x01\x00;";
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"text", "<html>not found</html>", "not a PNG"},
      {"empty", "", "not a PNG"},
      {"truncated png", PngHeader(4, 4).substr(0, 20), "PNG without a header"},
      // A few bytes claiming 100000 x 100000: refused before any allocation.
      {"huge claim", PngHeader(100000, 100000), "larger than 2048x2048"},
      {"zero width", PngHeader(0, 10), "without pixels"},
      {"broken body", PngHeader(4, 4) + "garbage", "not readable"},
      // GIF's decoder writes past its buffers on hostile frames: no GIF is
      // decoded, however well formed.
      {"gif with a frame larger than its screen", std::string(kWideGifFrame, sizeof kWideGifFrame - 1),
       "GIF images are not decoded"},
      {"well-formed gif", std::string(kGoodGif, sizeof kGoodGif - 1), "GIF images are not decoded"},
  };
  for (const auto& c : cases) {
    const auto decoded = sdk::DecodeImage(Bytes(c.bytes), sdk::kMaxImageSide);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.name;
    EXPECT_NE(std::get<std::string>(decoded).find(c.error), std::string::npos)
        << c.name << ": " << std::get<std::string>(decoded);
  }
}

TEST(RgbaImage, DecodesToRgbaRowsTopToBottom) {
  const std::uint32_t colors[] = {0xFF000080, 0x00FF00FF, 0x0000FFFF, 0x12345678};
  const auto png = sdk::test::MakePng(2, 2, [&](int x, int y) { return colors[y * 2 + x]; });
  ASSERT_FALSE(png.empty());
  const auto decoded = sdk::DecodeImage(Bytes(png), sdk::kMaxImageSide);
  ASSERT_TRUE(std::holds_alternative<sdk::RgbaImage>(decoded)) << std::get<std::string>(decoded);
  const auto& image = std::get<sdk::RgbaImage>(decoded);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  const std::vector<std::uint8_t> expected{0xFF, 0x00, 0x00, 0x80, 0x00, 0xFF, 0x00, 0xFF,
                                           0x00, 0x00, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x78};
  EXPECT_EQ(image.rgba, expected);
}

TEST(RgbaImage, SideLimitIsInclusive) {
  const auto edge = sdk::test::MakePng(2048, 1, [](int, int) { return 0xFFFFFFFFu; });
  const auto over = sdk::test::MakePng(1, 2049, [](int, int) { return 0xFFFFFFFFu; });
  EXPECT_TRUE(std::holds_alternative<sdk::RgbaImage>(sdk::DecodeImage(Bytes(edge), sdk::kMaxImageSide)));
  EXPECT_TRUE(std::holds_alternative<std::string>(sdk::DecodeImage(Bytes(over), sdk::kMaxImageSide)));
}

// Downloads are decoded on the web client's worker threads, which end with
// the run. A decoder error leaves text in the decoder library's per-thread
// state; it must go with the thread (the sanitizer build's leak check at
// exit fails this binary otherwise).
TEST(RgbaImage, AFailedDecodeOnAThreadOfItsOwnLeavesNothingBehind) {
  std::string error;
  std::thread worker([&] {
    const auto decoded = sdk::DecodeImage(Bytes(PngHeader(4, 4) + "garbage"), sdk::kMaxImageSide);
    if (const auto* text = std::get_if<std::string>(&decoded)) error = *text;
  });
  worker.join();
  EXPECT_NE(error.find("not readable"), std::string::npos) << error;
}

}  // namespace
