#pragma once
// Plain calls into libjpeg. libjpeg reports a fatal error by calling back
// into us; we longjmp out of it, so every setjmp lives inside one of these
// functions and no C++ object with a destructor is alive across the jump.
// A call that fails returns false and leaves its text in the message.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace formats::jpegglue {

inline constexpr std::size_t MessageSize = 200; // libjpeg's JMSG_LENGTH_MAX

struct Decoder;

struct HeaderInfo {
    unsigned width;
    unsigned height;
    int components;
};

// Null only when memory runs out.
Decoder *createDecoder();
void destroyDecoder(Decoder *decoder);
const char *errorText(const Decoder *decoder);
// The first warning the library gave (data cut short, corrupt data), or "".
const char *warningText(const Decoder *decoder);
// When set, data that end early or cannot be decoded fail the decoding with
// the library's warning as the error text, instead of being filled in.
void refuseDataFaults(Decoder *decoder, bool refuse);

// The data must stay alive until the decoder is destroyed.
bool readHeader(Decoder *decoder, const unsigned char *data, std::size_t size, HeaderInfo *info);
// The same, the bytes read from the file as the decoder needs them, from where
// it stands; the file must stay open until the decoder is destroyed.
bool readHeaderFromFile(Decoder *decoder, std::FILE *file, HeaderInfo *info);
// After readHeader: decode at 1/scaleDenom (1, 2, 4, 8); gives the output size.
bool startDecoding(Decoder *decoder, unsigned scaleDenom, unsigned *width, unsigned *height);
// After startDecoding: every row as 32-bit 0xFFRRGGBB words, `stride` bytes apart.
bool readRows(Decoder *decoder, unsigned char *pixels, std::size_t stride);
// As startDecoding at full size, for readRowsBgr24.
bool startDecodingBgr24(Decoder *decoder, unsigned *width, unsigned *height);
// After startDecodingBgr24: every row as blue, green, red bytes (the colours
// readRows gives), the top row at `topRow` and `rowStep` bytes from each row
// to the one below it (negative for rows stored bottom-up, as in a BMP).
bool readRowsBgr24(Decoder *decoder, unsigned char *topRow, std::ptrdiff_t rowStep);

struct EncodedJpeg {
    unsigned char *bytes; // malloc'd by libjpeg: release with freeEncoded
    unsigned long size;
    char message[MessageSize];
};

// Pixels are 32-bit 0xAARRGGBB words, `stride` bytes apart; alpha is ignored.
// Every setting but the quality is the library's default.
bool encodeRgb32(const unsigned char *pixels, std::size_t stride, unsigned width, unsigned height,
                 int quality, EncodedJpeg *result);
// Rows of blue, green, red bytes as a 24-bit BMP file holds them: the top row
// at `topRow` and `rowStep` bytes from each row to the one below it (negative
// for rows stored bottom-up). Otherwise as encodeRgb32.
bool encodeBgr24(const unsigned char *topRow, std::ptrdiff_t rowStep, unsigned width,
                 unsigned height, int quality, EncodedJpeg *result);
void freeEncoded(EncodedJpeg *result);

} // namespace formats::jpegglue
