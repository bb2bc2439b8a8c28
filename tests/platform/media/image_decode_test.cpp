#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/settings.h"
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

std::string ReadFuzzInput(const std::string& name) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/fuzz/corpus/image/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Inputs that crashed, overran or exhausted memory in the earlier decoder.
TEST(ImageDecodeTest, HostileInputsAreRefusedWithAReason) {
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      {"regress-png-reserved-deflate-block.png", "corrupt PNG image: "},
      {"regress-jpeg-huffman-over-256-symbols.jpg", "corrupt JPEG image: "},
      {"regress-jpeg-4592x65040-progressive.jpg",
       "corrupt JPEG image: 4592 x 65040 pixels is over the limit of 4096 x 4096"},
      {"regress-jpeg-truncated.jpg", "corrupt JPEG image: Premature end"},
  };
  for (const auto& c : cases) {
    const std::string bytes = ReadFuzzInput(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    std::string error;
    EXPECT_FALSE(engine::DecodeImage(bytes, &error)) << c.file;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.file << ": " << error;
    EXPECT_NE(error.back(), ' ') << c.file << ": the reason is missing";
  }
}

TEST(ImageDecodeTest, SizeIsCheckedAgainstTheLimitsBeforeDecoding) {
  engine::Settings settings;
  settings.Set("media.maxImageWidth", "2");
  const engine::ImageLimits narrow = engine::ImageLimitsFrom(settings);
  EXPECT_EQ(narrow.maxWidth, 2);
  EXPECT_EQ(narrow.maxHeight, 4096);
  for (bool png : {true, false}) {
    std::string error;
    EXPECT_FALSE(engine::DecodeImage(Encode(png), &error, "", narrow));
    EXPECT_NE(error.find("3 x 2 pixels is over the limit of 2 x 4096"), std::string::npos) << error;
    EXPECT_TRUE(engine::DecodeImage(Encode(png), &error, "", {3, 2})) << error;
  }
}

TEST(ImageDecodeTest, ProgressiveAndGreyJpegsDecode) {
  for (const char* file : {"seed-progressive-16x8.jpg", "seed-gray-8x8.jpg"}) {
    std::string error;
    engine::TextureRef t = engine::DecodeImage(ReadFuzzInput(file), &error);
    ASSERT_TRUE(t) << file << ": " << error;
    EXPECT_EQ(t->pixels.size(), static_cast<size_t>(t->width) * t->height * 4) << file;
    EXPECT_EQ(t->pixels[3], 255) << file;
  }
}

// A file read with its decoding deferred is checked at once (format, size
// limits) and decoded on first use; a body broken past the header is named
// then, once.
TEST(ImageDecodeTest, DeferredDecodingChecksAtOnceAndDecodesOnFirstUse) {
  const auto folder = std::filesystem::temp_directory_path() / ("deferred-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
  };
  for (bool png : {true, false}) {
    std::string error;
    const std::string bytes = Encode(png);
    engine::TextureRef t = engine::LoadImageFile(write("ok.img", bytes), &error, {}, engine::ImageDecode::OnFirstUse);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    EXPECT_TRUE(t->pixels.empty());
    EXPECT_EQ(t->Decode(), "");
    ASSERT_EQ(t->pixels.size(), 3u * 2 * 4);
    EXPECT_EQ(t->pixels[3], 255);
    EXPECT_EQ(t->Decode(), "");  // already there

    EXPECT_FALSE(engine::LoadImageFile(write("big.img", bytes), &error, {2, 2}, engine::ImageDecode::OnFirstUse));
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;

    // The header survives, the pixel data does not.
    const std::string cut = bytes.substr(0, bytes.size() - (png ? 16 : 4));
    t = engine::LoadImageFile(write("cut.img", cut), &error, {}, engine::ImageDecode::OnFirstUse);
    ASSERT_TRUE(t) << error;
    EXPECT_NE(t->Decode(), "") << (png ? "png" : "jpeg");
    EXPECT_TRUE(t->pixels.empty());
    EXPECT_EQ(t->Decode(), "");  // said once; the texture stays empty
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
