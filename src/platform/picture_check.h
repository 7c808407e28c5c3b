#pragma once

#include <string>
#include <string_view>

// Whether a picture file is whole, read before the picture is handed to
// Allegro. A PNG that fails while its pixels are decoded leaves Allegro 5.2.8
// with a half-made bitmap that never lets the display be destroyed, and a cut
// JPEG makes its decoder write warnings to the standard error stream; so a
// picture cut short or damaged is taken as missing instead.

// Signature, IHDR first, every chunk inside the file with a matching CRC,
// image data present and IEND ending the file; and the image data one whole
// compressed stream that inflates to the size the header gives (a PNG whose
// compressed data is broken freezes Allegro just as a cut one does).
bool isWholePng(std::string_view bytes);

// Start of image, marker segments inside the file, at least one scan, and
// the end-of-image marker ending the file.
bool isWholeJpeg(std::string_view bytes);

// Reads the file at path and checks it by its extension (".png" or ".jpg");
// false for a file that cannot be read or has another extension.
bool isWholePicture(const std::string& path);
