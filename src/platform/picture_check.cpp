#include "platform/picture_check.h"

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
  bool imageData = false;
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
    if (type == "IDAT" && length > 0) imageData = true;
    at += chunkFrame + length;
    if (type == "IEND") return imageData && length == 0 && at == bytes.size();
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
