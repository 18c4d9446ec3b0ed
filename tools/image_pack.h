// Reading the image sources (XPM) and packing them into the program's run-length coded image
// format (see ui/image.h). Used by the image compiler and by the tests that check every stored
// image against its source.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture as palette indices 0-15, row by row.
struct SourceImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // entry y * width + x
};

// Parses XPM text whose colours are palette colours ("#rrggbb" or the names black and white).
// Returns false with a message on anything else.
bool ParseXpm(const std::string& text, SourceImage& image, std::string& error);

// The pixel rows as raw bytes: one bit per pixel (0 ink for black, 1 for white; only those two
// colours allowed) or four bits per pixel (nibbles through the inverse of the image colour map).
// Bits and nibbles beyond the width repeat the last pixel's, which keeps runs long.
bool PackRows(const SourceImage& image, int bitsPerPixel, std::vector<uint8_t>& rows,
              std::string& error);

struct RunCode {
  uint8_t mask;
  uint8_t marker;
};

// The mask/marker pairs the decoder is known to meet, in order of preference on equal length;
// the last is the uncoded form (no byte is ever a run header).
extern const RunCode kRunCodes[];
extern const int kRunCodeCount;

// The shortest coding of the stream with this pair.
std::vector<uint8_t> EncodeStream(const std::vector<uint8_t>& rows, RunCode code);

// The eight header bytes.
std::vector<uint8_t> PackedHeader(int width, int height, int bitsPerPixel, RunCode code);

// Header and stream, with the pair that gives the shortest stream (the earlier pair on a tie).
bool PackImage(const SourceImage& image, int bitsPerPixel, std::vector<uint8_t>& packed,
               std::string& error);

// One line of the image manifest: "id bits file", '#' starting a comment.
struct ManifestEntry {
  long id;
  int bitsPerPixel;
  std::string file;  // relative to the manifest's folder
  int line;
};
// Fails on a malformed line, id 0 (it ends the table) or an id that appears twice.
bool ParseManifest(const std::string& text, std::vector<ManifestEntry>& entries,
                   std::string& error);
