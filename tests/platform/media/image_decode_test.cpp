#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <string>

#include "platform/media/texture.h"

namespace {

// A 3x2 image with distinct pixels, encoded by stb_image_write.
std::string Encode(bool png) {
  const unsigned char rgba[3 * 2 * 4] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                         255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 255};
  std::string out;
  auto sink = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
  };
  if (png)
    stbi_write_png_to_func(sink, &out, 3, 2, 4, rgba, 3 * 4);
  else
    stbi_write_jpg_to_func(sink, &out, 3, 2, 4, rgba, 100);
  return out;
}

TEST(ImageDecodeTest, PngKeepsExactPixels) {
  std::string error;
  engine::TextureRef t = engine::DecodeImage(Encode(true), &error, "icon");
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->name, "icon");
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  ASSERT_EQ(t->pixels.size(), 3u * 2 * 4);
  EXPECT_EQ(t->pixels[4 * 1 + 1], 255);  // second pixel is green: rows run top to bottom, left to right
  EXPECT_EQ(t->pixels[4 * 5 + 0], 128);
}

TEST(ImageDecodeTest, JpegDecodesToRgba) {
  std::string error;
  engine::TextureRef t = engine::DecodeImage(Encode(false), &error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  EXPECT_EQ(t->pixels[3], 255);  // opaque alpha added
}

TEST(ImageDecodeTest, BytesThatAreNotAnImageGiveAClearError) {
  const std::string png = Encode(true);
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"empty", "", "not a PNG or JPEG image"},
      {"html error page", "<html>404 Not Found</html>", "not a PNG or JPEG image"},
      {"bitmap", "BM\x36\0\0\0\0\0\0\0\x36\0\0\0", "not a PNG or JPEG image"},
      {"truncated png", png.substr(0, png.size() / 2), "corrupt PNG image"},
      {"jpeg header only", "\xff\xd8\xff\xe0garbage", "corrupt JPEG image"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::DecodeImage(c.bytes, &error)) << c.name;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
