#include "platform/picture_check.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view pngSignature("\x89PNG\r\n\x1a\n", 8);
// A chunk's length, type and CRC around its data.
constexpr std::size_t chunkFrame = 12;
constexpr std::uint32_t largestChunkLength = 0x7fffffff;
constexpr std::uint32_t headerLength = 13;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// The CRC-32 that PNG chunks carry.
std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = crcTable();
  std::uint32_t c = 0xffffffffu;
  for (char byte : bytes) c = table[(c ^ static_cast<unsigned char>(byte)) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

bool isChunkType(std::string_view type) {
  for (char letter : type) {
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
  }
  return true;
}

// The bytes that a PNG's image data inflates to: every row of every pass
// with its filter byte. The header is whole and its length checked.
struct PngHeader {
  std::uint32_t width;
  std::uint32_t height;
  int bitDepth;
  int colourType;
  bool interlaced;
};

PngHeader headerOf(std::string_view data) {
  return {bigEndian(data, 0, 4), bigEndian(data, 4, 4), static_cast<unsigned char>(data[8]),
          static_cast<unsigned char>(data[9]), data[12] != 0};
}

int channelsOf(int colourType) {
  switch (colourType) {
    case 2:
      return 3;  // RGB
    case 4:
      return 2;  // grey and alpha
    case 6:
      return 4;  // RGBA
    default:
      return 1;  // grey, palette
  }
}

std::uint64_t passBytes(const PngHeader& header, std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) return 0;
  const std::uint64_t bitsPerPixel = std::uint64_t(channelsOf(header.colourType)) * header.bitDepth;
  return height * (1 + (width * bitsPerPixel + 7) / 8);
}

std::uint64_t inflatedSize(const PngHeader& header) {
  if (!header.interlaced) return passBytes(header, header.width, header.height);
  // Adam7: each pass's first column and row, and its steps across and down.
  constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::uint64_t size = 0;
  for (const auto& pass : passes) {
    const std::uint64_t columns = (std::uint64_t(header.width) + pass[2] - 1 - pass[0]) / pass[2];
    const std::uint64_t rows = (std::uint64_t(header.height) + pass[3] - 1 - pass[1]) / pass[3];
    if (header.width > std::uint32_t(pass[0]) && header.height > std::uint32_t(pass[1])) {
      size += passBytes(header, columns, rows);
    }
  }
  return size;
}

// Whether the image data is one whole zlib stream that inflates to exactly
// size bytes. Inflated a piece at a time: nothing of the picture is kept.
bool inflatesTo(std::string_view imageData, std::uint64_t size) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(imageData.data()));
  stream.avail_in = static_cast<uInt>(imageData.size());
  std::array<Bytef, 16384> piece;
  int status = Z_OK;
  std::uint64_t inflated = 0;
  while (status == Z_OK && inflated <= size) {
    stream.next_out = piece.data();
    stream.avail_out = piece.size();
    status = inflate(&stream, Z_NO_FLUSH);
    inflated += piece.size() - stream.avail_out;
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END && inflated == size;
}

constexpr unsigned char jpegMarker = 0xff;
constexpr unsigned char startOfImage = 0xd8;
constexpr unsigned char endOfImage = 0xd9;
constexpr unsigned char startOfScan = 0xda;

unsigned char byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

bool isRestart(unsigned char marker) { return marker >= 0xd0 && marker <= 0xd7; }

// Markers without a length: the restart markers and TEM.
bool standsAlone(unsigned char marker) { return isRestart(marker) || marker == 1; }

// Inside entropy-coded data a 0xff is followed by a stuffed zero or a restart
// marker; the first other marker after from ends the data. Its position, or
// npos if there is none.
std::size_t endOfScanData(std::string_view bytes, std::size_t from) {
  for (std::size_t at = from; at + 1 < bytes.size(); ++at) {
    if (byteAt(bytes, at) != jpegMarker) continue;
    const unsigned char next = byteAt(bytes, at + 1);
    if (next != 0 && next != jpegMarker && !isRestart(next)) return at;
  }
  return std::string_view::npos;
}

bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool isWholePng(std::string_view bytes) {
  if (bytes.substr(0, pngSignature.size()) != pngSignature) return false;
  bool first = true;
  std::string imageData;
  std::string_view header;
  for (std::size_t at = pngSignature.size(); bytes.size() - at >= chunkFrame;) {
    const std::uint32_t length = bigEndian(bytes, at, 4);
    if (length > largestChunkLength || bytes.size() - at - chunkFrame < length) return false;
    const std::string_view type = bytes.substr(at + 4, 4);
    if (!isChunkType(type)) return false;
    if (crc32(bytes.substr(at + 4, 4 + length)) != bigEndian(bytes, at + 8 + length, 4)) {
      return false;
    }
    if (first && (type != "IHDR" || length != headerLength)) return false;
    first = false;
    if (type == "IHDR") header = bytes.substr(at + 8, length);
    if (type == "IDAT") imageData += bytes.substr(at + 8, length);
    at += chunkFrame + length;
    if (type == "IEND") {
      return !imageData.empty() && length == 0 && at == bytes.size() &&
             inflatesTo(imageData, inflatedSize(headerOf(header)));
    }
  }
  return false;
}

bool isWholeJpeg(std::string_view bytes) {
  if (bytes.size() < 2 || byteAt(bytes, 0) != jpegMarker || byteAt(bytes, 1) != startOfImage) {
    return false;
  }
  bool scanned = false;
  std::size_t at = 2;
  while (at + 1 < bytes.size() && byteAt(bytes, at) == jpegMarker) {
    // A marker may be preceded by any number of fill bytes.
    while (at + 1 < bytes.size() && byteAt(bytes, at + 1) == jpegMarker) ++at;
    if (at + 1 >= bytes.size()) return false;
    const unsigned char marker = byteAt(bytes, at + 1);
    if (marker == endOfImage) return scanned && at + 2 == bytes.size();
    if (marker == startOfImage) return false;
    if (standsAlone(marker)) {
      at += 2;
      continue;
    }
    if (bytes.size() - at < 4) return false;
    const std::size_t length = bigEndian(bytes, at + 2, 2);
    if (length < 2 || bytes.size() - at - 2 < length) return false;
    at += 2 + length;
    if (marker == startOfScan) {
      scanned = true;
      at = endOfScanData(bytes, at);
      if (at == std::string_view::npos) return false;
    }
  }
  return false;
}

bool isWholePicture(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return false;
  if (endsWith(path, ".png")) return isWholePng(bytes);
  if (endsWith(path, ".jpg")) return isWholeJpeg(bytes);
  return false;
}
