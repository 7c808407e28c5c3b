/*
 * Checks that the picture checker accepts intact PNG and JPEG files and refuses damaged ones. Each
 * damage test reads a real picture, first asserts that it passes unharmed, then builds broken
 * copies in memory and expects every one to be refused. The helpers split a PNG into its chunks,
 * so that a cut or a flipped bit lands in a chosen field, and can rebuild it around new image data
 * with a matching length and CRC. The remaining tests go through isWholePicture, which takes a
 * path instead of bytes.
 */
#include "platform/picture_check.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// The macro comes from the build and has no trailing slash; the paths below add their own.
const std::string dataDir = ASSET_DATA_DIR;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the assertions on the intact picture then catch.
std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The chunks of a PNG: where each starts and its data length.
struct Chunk {
  // Offset of the chunk's length field. The type is at + 4, the data at + 8 and the CRC at + 8 +
  // length.
  std::size_t at;
  std::uint32_t length;
  std::string type;
};

// Reads up to four bytes, the highest first: 0x01 0x02 gives 258. The cast to unsigned char keeps
// a byte from 0x80 up from being sign-extended over the bytes already read.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Expects an intact PNG, as each length is followed without a check. The walk starts behind the
// 8-byte signature, and a chunk takes 12 bytes besides its data: a header of 13 data bytes at 8
// puts the next chunk at 33.
std::vector<Chunk> chunksOf(const std::string& png) {
  std::vector<Chunk> chunks;
  for (std::size_t at = 8; at < png.size();) {
    const std::uint32_t length = bigEndian(png, at, 4);
    chunks.push_back({at, length, png.substr(at + 4, 4)});
    at += 12 + length;
  }
  return chunks;
}

// Changes the lowest bit of one byte. The bytes are taken by value, so the caller's picture stays
// intact for the next damage.
std::string flipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
  return bytes;
}

std::string bigEndianBytes(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The PNG with its one image data chunk replaced by data, under a length and
// a CRC that match it: only inflating the data can tell it is broken.
std::string withImageData(const std::string& png, const Chunk& chunk, const std::string& data) {
  // A PNG chunk's CRC covers its type and data but not its length, so these two are joined before
  // it is computed.
  const std::string typeAndData = "IDAT" + data;
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                         static_cast<uInt>(typeAndData.size()));
  return png.substr(0, chunk.at) + bigEndianBytes(static_cast<std::uint32_t>(data.size())) +
         typeAndData + bigEndianBytes(static_cast<std::uint32_t>(crc)) +
         png.substr(chunk.at + 12 + chunk.length);
}

std::string inflated(const std::string& data) {
  std::string out(1 << 20, '\0');
  // Goes in as the room in the buffer and comes back as the number of bytes written, to which the
  // string is then cut.
  uLongf size = out.size();
  uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(data.data()), data.size());
  out.resize(size);
  return out;
}

std::string deflated(const std::string& data) {
  // compressBound gives the worst-case size, so compress has room even for data that does not
  // shrink.
  std::string out(compressBound(data.size()), '\0');
  uLongf size = out.size();
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
           data.size());
  out.resize(size);
  return out;
}

struct Damage {
  std::string name;
  std::string bytes;
};

}  // namespace

TEST(PictureCheck, EveryPictureOfTheDataIsWhole) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir)) {
    const std::string extension = entry.path().extension();
    if (extension != ".png" && extension != ".jpg") continue;
    ++pictures;
    EXPECT_TRUE(isWholePicture(entry.path())) << entry.path();
  }
  // Without the count the test would also pass on a folder with no pictures. Adding or removing a
  // picture means changing this number.
  EXPECT_EQ(pictures, 110);
}

TEST(PictureCheck, DamagedPngs) {
  const std::string png = readFile(dataDir + "/bitmaps/vida.png");
  const std::vector<Chunk> chunks = chunksOf(png);
  // The offsets below take the chunks by position, so the picture must have exactly header, image
  // data and end.
  ASSERT_EQ(chunks.size(), 3u);
  const Chunk header = chunks[0], data = chunks[1], end = chunks[2];
  ASSERT_EQ(header.type + data.type + end.type, "IHDRIDATIEND");
  ASSERT_TRUE(isWholePng(png));

  std::string longerData = png;
  // at + 3 is the lowest byte of the length. The CRC does not cover it, but one byte more makes
  // the reader look for the CRC one byte too late.
  longerData[data.at + 3] = static_cast<char>(longerData[data.at + 3] + 1);
  std::string shorterHeader = png;
  // A PNG header always has 13 data bytes.
  shorterHeader[header.at + 3] = 12;
  std::string lowerCaseFault = png;
  // Puts a digit in place of the first letter of IDAT.
  lowerCaseFault[data.at + 4] = '1';
  // Offsets count from a chunk's start: data.at - 1 is the last byte of the header's CRC, data.at
  // + 8 the first byte of image data, and end.at - 2 lies in the image data's CRC.
  const Damage damages[] = {
      {"empty", ""},
      {"half the signature", png.substr(0, 4)},
      {"signature only", png.substr(0, 8)},
      {"header cut", png.substr(0, header.at + 10)},
      {"header only", png.substr(0, data.at)},
      {"image data's length only", png.substr(0, data.at + 4)},
      {"image data cut", png.substr(0, data.at + 8 + data.length / 2)},
      {"image data without its CRC", png.substr(0, data.at + 8 + data.length)},
      {"end chunk missing", png.substr(0, end.at)},
      {"end chunk without its CRC", png.substr(0, end.at + 8)},
      {"last byte missing", png.substr(0, png.size() - 1)},
      {"a byte after the end", png + '\0'},
      {"signature flipped", flipped(png, 1)},
      {"header CRC flipped", flipped(png, data.at - 1)},
      {"image data flipped", flipped(png, data.at + 8 + data.length / 2)},
      {"image data CRC flipped", flipped(png, end.at - 2)},
      {"end CRC flipped", flipped(png, png.size() - 1)},
      {"image data one byte longer", longerData},
      {"header one byte shorter", shorterHeader},
      {"chunk type not a name", lowerCaseFault},
      {"no image data", png.substr(0, data.at) + png.substr(end.at)},
      {"no header", png.substr(0, header.at) + png.substr(data.at)},
  };
  for (const Damage& damage : damages) EXPECT_FALSE(isWholePng(damage.bytes)) << damage.name;
}

TEST(PictureCheck, PngsWithWholeChunksButBrokenImageData) {
  const std::string png = readFile(dataDir + "/bitmaps/vida.png");
  const Chunk data = chunksOf(png)[1];
  ASSERT_EQ(data.type, "IDAT");
  const std::string compressed = png.substr(data.at + 8, data.length);
  const std::string raw = inflated(compressed);
  ASSERT_FALSE(raw.empty());
  // The same data wrapped again, and then compressed anew, must pass. This shows that the helpers
  // build valid chunks, so the refusals below come from the data alone.
  ASSERT_TRUE(isWholePng(withImageData(png, data, compressed)));
  ASSERT_TRUE(isWholePng(withImageData(png, data, deflated(raw))));

  // The last two rows are valid zlib streams whose inflated size is one byte off, so the checker
  // must also compare that size with what the header calls for.
  const Damage damages[] = {
      {"compressed data flipped", withImageData(png, data, flipped(compressed, data.length / 2))},
      {"compressed data cut", withImageData(png, data, compressed.substr(0, data.length / 2))},
      {"stream end cut", withImageData(png, data, compressed.substr(0, data.length - 1))},
      {"not compressed at all", withImageData(png, data, raw)},
      {"a row short", withImageData(png, data, deflated(raw.substr(0, raw.size() - 1)))},
      {"a byte too many", withImageData(png, data, deflated(raw + '\0'))},
  };
  for (const Damage& damage : damages) EXPECT_FALSE(isWholePng(damage.bytes)) << damage.name;
}

TEST(PictureCheck, DamagedJpegs) {
  const std::string jpeg = readFile(dataDir + "/bitmaps/bg.jpg");
  ASSERT_TRUE(isWholeJpeg(jpeg));
  // FF DA is the marker that starts a scan.
  const std::size_t scan = jpeg.find("\xff\xda");
  ASSERT_NE(scan, std::string::npos);
  // The segment's length follows the marker and counts its own two bytes: a scan at 600 with
  // length 12 has its data from 614.
  const std::size_t scanData = scan + 2 + bigEndian(jpeg, scan + 2, 2);
  // Bytes 4 and 5 are the first segment's length, behind the two-byte start of image and the
  // segment's marker. FF D9 is the end of image.
  const Damage damages[] = {
      {"empty", ""},
      {"start of image only", jpeg.substr(0, 2)},
      {"first segment cut", jpeg.substr(0, 10)},
      {"header only", jpeg.substr(0, scanData)},
      {"half", jpeg.substr(0, jpeg.size() / 2)},
      {"end of image missing", jpeg.substr(0, jpeg.size() - 2)},
      {"last byte missing", jpeg.substr(0, jpeg.size() - 1)},
      {"a byte after the end", jpeg + '\0'},
      {"start of image flipped", flipped(jpeg, 1)},
      {"no scan", jpeg.substr(0, 2) + "\xff\xd9"},
      {"a segment's length past the end", jpeg.substr(0, 4) + "\xff\xff" + jpeg.substr(6)},
  };
  for (const Damage& damage : damages) EXPECT_FALSE(isWholeJpeg(damage.bytes)) << damage.name;
}

TEST(PictureCheck, FilesAreTakenByTheirExtension) {
  EXPECT_TRUE(isWholePicture(dataDir + "/bitmaps/copo.png"));
  EXPECT_TRUE(isWholePicture(dataDir + "/bitmaps/menu.jpg"));
  // A missing file is answered with false, as is an extension that is no picture's.
  EXPECT_FALSE(isWholePicture(dataDir + "/bitmaps/missing.png"));
  EXPECT_FALSE(isWholePicture(dataDir + "/audio/jump.wav"));
}
