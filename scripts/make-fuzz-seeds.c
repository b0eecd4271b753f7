/* Writes the small seed files of fuzz/corpus/{bmp,gif,jpeg,png}, one or two of
 * every layout each reader knows, and the icon files of fuzz/corpus/ico whose
 * names start with png- or dib-. Built and run by make-fuzz-seeds.sh. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>

/* Builds each seed in memory and writes it below this root, which main must set before the seed
   functions run, since save puts it in front of the path. Apart from the JPEGs, a seed grows in a
   struct buffer through the put helpers, in the byte order its format asks for. PNG icons nest:
   pngRows makes the rows, storedZlib wraps them, chunk adds length and CRC, and writeIco puts the
   icon header in front. The JPEGs come from libjpeg, which fills a buffer of its own. */
static const char *root;

/* size is both the count of bytes used and the place of the next one. A whole file, headers
   included, has to fit in the 4096 bytes. */
struct buffer {
    unsigned char data[4096];
    size_t size;
};

static void put8(struct buffer *b, unsigned v)
{
    b->data[b->size++] = (unsigned char)(v & 0xFF);
}
static void put16le(struct buffer *b, unsigned v)
{
    put8(b, v);
    put8(b, v >> 8);
}
/* Takes the low 32 bits, so a height of -2 cast to unsigned long comes out as FE FF FF FF. */
static void put32le(struct buffer *b, unsigned long v)
{
    put16le(b, (unsigned)(v & 0xFFFF));
    put16le(b, (unsigned)(v >> 16));
}
static void put32be(struct buffer *b, unsigned long v)
{
    put8(b, (unsigned)(v >> 24));
    put8(b, (unsigned)(v >> 16));
    put8(b, (unsigned)(v >> 8));
    put8(b, (unsigned)v);
}
static void putBytes(struct buffer *b, const void *p, size_t n)
{
    memcpy(b->data + b->size, p, n);
    b->size += n;
}
/* Spaces may stand only between whole bytes, because each step takes two digits: "2c 0300" gives
   2C 03 00. */
static void putHex(struct buffer *b, const char *hex)
{
    unsigned v;
    while (*hex) {
        if (*hex == ' ') {
            ++hex;
            continue;
        }
        sscanf(hex, "%2x", &v);
        put8(b, v);
        hex += 2;
    }
}

static void save(const char *kind, const char *name, const unsigned char *data, size_t size)
{
    char path[1024];
    snprintf(path, sizeof path, "%s/%s/%s", root, kind, name);
    FILE *f = fopen(path, "wb");
    /* fclose is checked too, since buffered bytes may reach the disk only there. The kind folder
       must exist already, as fopen creates none. */
    if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0) {
        fprintf(stderr, "cannot write %s\n", path);
        exit(1);
    }
}

/* BMP ------------------------------------------------------------------ */

struct bmp {
    unsigned headerSize, bits, compression, colours;
    long width, height;
    unsigned long masks[4];
    int maskCount;
    /* Uncompressed rows must include their padding to 4 bytes, as writeBmp adds none. */
    const char *pixels; /* hex */
};

static void writeBmp(const char *name, const struct bmp *m)
{
    struct buffer pix = {{0}, 0}, b = {{0}, 0};
    unsigned i, tableEntry = m->headerSize == 12 ? 3 : 4;
    unsigned long afterHeaders;
    putHex(&pix, m->pixels);
    /* Masks take extra room only after a 40-byte header; the longer headers hold them inside. The
       565 seed thus has its pixels at 14 + 40 + 12 = 66, the 56-byte one at 14 + 56 = 70. */
    afterHeaders = 14 + m->headerSize + (m->headerSize == 40 ? 4u * m->maskCount : 0) +
                   m->colours * tableEntry;
    putBytes(&b, "BM", 2);
    put32le(&b, afterHeaders + pix.size);
    put32le(&b, 0);
    put32le(&b, afterHeaders);
    put32le(&b, m->headerSize);
    if (m->headerSize == 12) {
        put16le(&b, (unsigned)m->width);
        put16le(&b, (unsigned)m->height);
        put16le(&b, 1);
        put16le(&b, m->bits);
    } else {
        put32le(&b, (unsigned long)m->width);
        put32le(&b, (unsigned long)m->height);
        put16le(&b, 1);
        put16le(&b, m->bits);
        put32le(&b, m->compression);
        put32le(&b, pix.size);
        put32le(&b, 2835);
        put32le(&b, 2835);
        put32le(&b, m->colours);
        put32le(&b, 0);
        for (i = 0; i < (unsigned)m->maskCount; ++i)
            put32le(&b, m->masks[i]);
        /* Zeros fill the rest of a long header: the fields and four masks come to 56 bytes, so the
           56-byte header needs none and the 124-byte one 68. */
        while (b.size < 14 + m->headerSize + (m->headerSize == 40 ? 4u * m->maskCount : 0))
            put8(&b, 0);
    }
    /* Blue, green, red. The values may wrap, as put8 keeps the low byte: entry 9 of the 16-colour
       table has green 255 - 270, stored as 241. */
    for (i = 0; i < m->colours; ++i) {
        put8(&b, i * 40);
        put8(&b, 255 - i * 30);
        put8(&b, i * 70);
        if (tableEntry == 4)
            put8(&b, 0);
    }
    putBytes(&b, pix.data, pix.size);
    save("bmp", name, b.data, b.size);
}

static void bmpSeeds(void)
{
    /* Rows are padded to 4 bytes: two 24-bit pixels take 6 bytes and 2 zeros. In the compressed
       data 0000 ends a line, 0001 the bitmap, and an absolute run is padded to an even length, as
       in 0003 010201 00. The delta seed jumps from column 3 to column 5, where its run of six
       passes the width of 6. */
    const struct bmp seeds[] = {
        {40, 1, 0, 2, 10, 2, {0}, 0, "80400000 c0c00000"},
        {40, 4, 0, 4, 3, 2, {0}, 0, "32100000 01200000"},
        {40, 8, 0, 5, 5, -2, {0}, 0, "0001020304000000 0403020100000000"},
        {40, 8, 1, 4, 4, 3, {0}, 0, "0201 0102 0103 0000 0403 0000 0003 010201 00 0000 0001"},
        {40, 8, 1, 4, 6, 4, {0}, 0, "0301 0002 0201 0602 0000 0003 030201 00"},
        {40, 4, 2, 4, 5, 2, {0}, 0, "0005 30213000 0000 0512 0001"},
        {40, 16, 0, 0, 3, 1, {0}, 0, "ff7f 007c 0002 0000"},
        {40, 16, 3, 0, 3, 1, {0xF800, 0x07E0, 0x001F}, 3, "ffff 0004 0100 0000"},
        {40, 24, 0, 0, 2, -2, {0}, 0, "0000ff 00ff00 0000 ff0000 102030 0000"},
        {124, 32, 3, 0, 2, 1, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 4, "11223344 55667788"},
        {56, 16, 3, 0, 2, 2, {0x0F00, 0x00F0, 0x000F, 0xF000}, 4, "fff0 0f00 f00f 0ff0"},
        {12, 4, 0, 16, 3, 1, {0}, 0, "2f100000"},
        {12, 24, 0, 0, 1, 1, {0}, 0, "302010 00"},
    };
    /* Matched to seeds by index, and the loop counts seeds alone, so a new row needs its name at
       the same place. */
    const char *names[] = {"1bit.bmp",      "4bit.bmp",          "8bit-topdown.bmp",
                           "rle8.bmp",      "rle8-delta.bmp",    "rle4.bmp",
                           "16bit-555.bmp", "16bit-565.bmp",     "24bit-topdown.bmp",
                           "32bit-v5.bmp",  "16bit-v3-4444.bmp", "core-4bit.bmp",
                           "core-24bit.bmp"};
    size_t i;
    for (i = 0; i < sizeof seeds / sizeof seeds[0]; ++i)
        writeBmp(names[i], &seeds[i]);
}

/* GIF ------------------------------------------------------------------ */

static void gifSeeds(void)
{
    struct buffer b = {{0}, 0};
    int i;
    putBytes(&b, "GIF89a", 6);
    /* The low three bits of F1 are 1, so the table has 2 to the power 1 + 1 = 4 colours, 12 bytes. */
    putHex(&b, "c800 6400 f1 00 00"); /* 200 x 100, global table of 4 */
    /* A comma is also the byte that opens an image descriptor, so a reader that searches for it
       instead of skipping the table stops too early. */
    for (i = 0; i < 12; ++i)
        put8(&b, ',');
    putHex(&b, "21f9 04 00000000 00");             /* graphic control */
    putHex(&b, "21fe 05 2c10001000 03 2c2c2c 00"); /* comment full of commas */
    /* The frame is 100 x 50 on a 200 x 100 screen, so the two sizes cannot be mistaken for each
       other. */
    putHex(&b, "2c 0000 0000 6400 3200 00 02 02 4c01 00 3b");
    save("gif", "global-table-comment.gif", b.data, b.size);

    b.size = 0;
    putBytes(&b, "GIF87a", 6);
    putHex(&b, "0300 0200 00 00 00");
    putHex(&b, "2c 0000 0000 0300 0200 80 ff0000 00ff00 02 02 4c01 00 3b"); /* local table */
    save("gif", "local-table.gif", b.data, b.size);

    b.size = 0;
    putBytes(&b, "GIF89a", 6);
    putHex(&b, "0a00 0a00 80 00 00 000000 ffffff");
    putHex(&b, "21ff 0b 4e45545343415045322e30 03 010000 00"); /* NETSCAPE2.0 loop */
    putHex(&b, "2c 0000 0000 0a00 0a00 00 02 02 4c01 00");
    putHex(&b, "2c 0200 0200 0400 0400 00 02 02 4c01 00 3b");
    save("gif", "two-frames.gif", b.data, b.size);
}

/* PNG ------------------------------------------------------------------ */

static unsigned long crc32Of(const unsigned char *p, size_t n)
{
    unsigned long c = 0xFFFFFFFFul;
    size_t i;
    int k;
    for (i = 0; i < n; ++i) {
        c ^= p[i];
        /* Bit by bit, low bit first: 0 - (c & 1) is all ones when the low bit is set and zero
           otherwise, so the polynomial is applied only then. */
        for (k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320ul & (0ul - (c & 1)));
    }
    return c ^ 0xFFFFFFFFul;
}

static void chunk(struct buffer *b, const char *type, const unsigned char *data, size_t n)
{
    size_t start;
    put32be(b, n);
    /* The CRC covers type and data but not the length, so the start is taken after the length is
       written and n + 4 bytes are summed. */
    start = b->size;
    putBytes(b, type, 4);
    if (n)
        putBytes(b, data, n);
    put32be(b, crc32Of(b->data + start, n + 4));
}

/* A PNG of width x height at 8 bits; the pixel rows go into one stored zlib block. */
static void writePng(const char *name, unsigned long width, unsigned long height, int colourType,
                     int withPixels)
{
    struct buffer b = {{0}, 0}, ihdr = {{0}, 0}, idat = {{0}, 0};
    const int channels = colourType == 2 ? 3 : 1;
    /* Each row has a filter byte before its pixels: 3 x 2 in RGB gives (3 * 3 + 1) * 2 = 20 bytes. */
    unsigned long a = 1, s = 0, x, y, raw = (width * channels + 1) * height;
    putHex(&b, "89504e470d0a1a0a");
    put32be(&ihdr, width);
    put32be(&ihdr, height);
    putHex(&ihdr, "08");
    put8(&ihdr, (unsigned)colourType);
    putHex(&ihdr, "000000");
    chunk(&b, "IHDR", ihdr.data, ihdr.size);
    if (withPixels) {
        /* 78 01 is the zlib header and 01 marks a final stored block; its length follows, then the
           complement: 20 is 14 00 EB FF. */
        putHex(&idat, "7801 01");
        put16le(&idat, (unsigned)raw);
        put16le(&idat, (unsigned)~raw & 0xFFFF);
        for (y = 0; y < height; ++y)
            for (x = 0; x < width * channels + 1; ++x) {
                const unsigned v = x == 0 ? 0 : (unsigned)((x * 50 + y * 90) & 0xFF);
                put8(&idat, v);
                /* Adler-32 over the uncompressed bytes, filter bytes included: a starts at 1, and
                   the running sum of its values goes in the high half. */
                a = (a + v) % 65521;
                s = (s + a) % 65521;
            }
        put32be(&idat, (s << 16) | a);
        chunk(&b, "IDAT", idat.data, idat.size);
    }
    chunk(&b, "IEND", NULL, 0);
    save("png", name, b.data, b.size);
}

static void pngSeeds(void)
{
    writePng("rgb-3x2.png", 3, 2, 2, 1);
    writePng("grey-1x1.png", 1, 1, 0, 1);
    writePng("wide-header.png", 70000, 1, 0, 0);
}

/* ICO ------------------------------------------------------------------ */

/* Filtered rows (filter byte 0) of a PNG, pass by pass when interlaced. */
static void pngRows(struct buffer *raw, unsigned width, unsigned height, unsigned bitsPerPixel,
                    int interlaced)
{
    static const unsigned startX[7] = {0, 4, 0, 2, 0, 1, 0}, stepX[7] = {8, 8, 4, 4, 2, 2, 1};
    static const unsigned startY[7] = {0, 0, 4, 0, 2, 0, 1}, stepY[7] = {8, 8, 8, 4, 4, 2, 2};
    const int passes = interlaced ? 7 : 1;
    int p;
    unsigned x0, dx, y, k, columns;
    for (p = 0; p < passes; ++p) {
        x0 = interlaced ? startX[p] : 0;
        dx = interlaced ? stepX[p] : 1;
        /* Rounded up: for width 5, the pass that starts at 1 with step 2 has (5 - 1 + 2 - 1) / 2 =
           2 columns. The test comes first because the unsigned difference would wrap. */
        columns = width > x0 ? (width - x0 + dx - 1) / dx : 0;
        /* An empty pass has no rows at all, not even their filter bytes. */
        if (columns == 0)
            continue;
        for (y = interlaced ? startY[p] : 0; y < height; y += interlaced ? stepY[p] : 1) {
            put8(raw, 0);
            for (k = 0; k < (columns * bitsPerPixel + 7) / 8; ++k)
                put8(raw, (k * 53 + y * 29 + (unsigned)p * 7) & 0xFF);
        }
    }
}

/* A zlib stream of one stored block. */
static void storedZlib(struct buffer *out, const unsigned char *data, size_t n)
{
    unsigned long a = 1, s = 0;
    size_t i;
    putHex(out, "7801 01");
    put16le(out, (unsigned)n);
    put16le(out, (unsigned)~n & 0xFFFF);
    for (i = 0; i < n; ++i) {
        put8(out, data[i]);
        a = (a + data[i]) % 65521;
        s = (s + a) % 65521;
    }
    put32be(out, (s << 16) | a);
}

/* An icon file of one image, 32 bits for a PNG. */
static void writeIco(const char *name, const struct buffer *image, unsigned side, unsigned bits)
{
    struct buffer b = {{0}, 0};
    putHex(&b, "0000 0100 0100");
    put8(&b, side & 0xFF);
    put8(&b, side & 0xFF);
    putHex(&b, "00 00 0100");
    put16le(&b, bits);
    put32le(&b, image->size);
    /* The image follows the 6-byte header and the single 16-byte entry. */
    put32le(&b, 22);
    putBytes(&b, image->data, image->size);
    save("ico", name, b.data, b.size);
}

enum { Extras = 1, Interlaced = 2 };

/* A PNG icon image; a palette image gets PLTE and tRNS. With Extras, text
 * chunks before the image data, the data in two chunks and bytes after IEND. */
static void writePngIcon(const char *name, unsigned side, int depth, int colourType, int flags)
{
    struct buffer png = {{0}, 0}, ihdr = {{0}, 0}, raw = {{0}, 0}, idat = {{0}, 0};
    struct buffer text = {{0}, 0};
    static const unsigned channels[7] = {1, 0, 3, 1, 2, 0, 4};
    unsigned i;
    putHex(&png, "89504e470d0a1a0a");
    put32be(&ihdr, side);
    put32be(&ihdr, side);
    put8(&ihdr, (unsigned)depth);
    put8(&ihdr, (unsigned)colourType);
    putHex(&ihdr, "0000");
    put8(&ihdr, flags & Interlaced ? 1 : 0);
    chunk(&png, "IHDR", ihdr.data, ihdr.size);
    if (colourType == 3) {
        struct buffer plte = {{0}, 0};
        for (i = 0; i < (1u << depth); ++i) {
            put8(&plte, i * 80);
            put8(&plte, 255 - i * 60);
            put8(&plte, i * 30);
        }
        chunk(&png, "PLTE", plte.data, plte.size);
        /* Index 0 is transparent and index 1 about half so; palette entries past the end of tRNS
           are opaque. */
        chunk(&png, "tRNS", (const unsigned char *)"\x00\x80", 2);
    }
    if (flags & Extras) {
        chunk(&png, "tEXt", (const unsigned char *)"Comment\0seed", 12);
        /* The keyword, its zero and the compression method 0, which the zlib stream follows. */
        putBytes(&text, "Comment\0\0", 9);
        storedZlib(&text, (const unsigned char *)"compressed text", 15);
        chunk(&png, "zTXt", text.data, text.size);
    }
    pngRows(&raw, side, side, (unsigned)depth * channels[colourType], flags & Interlaced);
    storedZlib(&idat, raw.data, raw.size);
    if (flags & Extras) {
        /* The first 7 bytes are the zlib header and the stored block's header, so the second chunk
           begins with the first row's filter byte. */
        chunk(&png, "IDAT", idat.data, 7);
        chunk(&png, "IDAT", idat.data + 7, idat.size - 7);
    } else {
        chunk(&png, "IDAT", idat.data, idat.size);
    }
    chunk(&png, "IEND", NULL, 0);
    if (flags & Extras)
        putBytes(&png, "after the end", 13);
    writeIco(name, &png, side, 32);
}

/* A bitmap icon image of side x side with its AND mask; masks, when given,
 * are the three bit fields of a 16-bit image. */
static void writeDibIcon(const char *name, unsigned side, unsigned bits, int topDown,
                         const unsigned long *masks)
{
    struct buffer b = {{0}, 0};
    const unsigned stride = (side * bits + 31) / 32 * 4, maskStride = (side + 31) / 32 * 4;
    unsigned i, y;
    put32le(&b, 40);
    put32le(&b, side);
    /* The height counts image and mask together, and is negative for top down: side 6 writes
       FFFFFFF4, which is -12. */
    put32le(&b, topDown ? 0xFFFFFFFFul - 2 * side + 1 : 2 * side);
    put16le(&b, 1);
    put16le(&b, bits);
    put32le(&b, masks ? 3 : 0);
    for (i = 0; i < 5; ++i)
        put32le(&b, 0);
    for (i = 0; masks && i < 3; ++i)
        put32le(&b, masks[i]);
    /* Only depths up to 8 bits have a table. The mask keeps the fourth byte zero, since the
       product for entry 255 passes 24 bits. */
    for (i = 0; bits <= 8 && i < (1u << bits); ++i)
        put32le(&b, (i * 0x010203ul) & 0xFFFFFF);
    for (y = 0; y < side; ++y)
        for (i = 0; i < stride; ++i)
            put8(&b, (i * 41 + y * 13) & 0xFF);
    for (y = 0; y < side; ++y)
        for (i = 0; i < maskStride; ++i)
            put8(&b, y < side / 2 && i == 0 ? 0xF0 : 0x00);
    writeIco(name, &b, side, bits);
}

static void icoSeeds(void)
{
    static const unsigned long rgb565[3] = {0xF800, 0x07E0, 0x001F};
    static const unsigned long rgb555[3] = {0x7C00, 0x03E0, 0x001F};
    writePngIcon("png-rgba.ico", 8, 8, 6, 0);
    writePngIcon("png-palette-trns.ico", 4, 2, 3, 0);
    writePngIcon("png-grey16-interlaced.ico", 5, 16, 0, Interlaced);
    writePngIcon("png-rgb-text-split-trailing.ico", 3, 8, 2, Extras);
    writeDibIcon("dib-16bit-555.ico", 8, 16, 0, NULL);
    writeDibIcon("dib-16bit-565-bitfields.ico", 8, 16, 0, rgb565);
    writeDibIcon("dib-16bit-555-bitfields-topdown.ico", 6, 16, 1, rgb555);
    writeDibIcon("dib-8bit-topdown.ico", 8, 8, 1, NULL);
    writeDibIcon("dib-32bit-topdown.ico", 8, 32, 1, NULL);
}

/* JPEG ----------------------------------------------------------------- */

enum {
    Progressive = 1,
    Arithmetic = 2,
    Restarts = 4,
    FullChroma = 8,
    Markers = 16,
    Optimised = 32
};

static void writeJpeg(const char *name, int width, int height, J_COLOR_SPACE space, int components,
                      int flags)
{
    struct jpeg_compress_struct c;
    struct jpeg_error_mgr err;
    unsigned char *out = NULL, *row;
    unsigned long size = 0;
    int x, k;
    /* The error manager must be in place before jpeg_create_compress, which may already report
       through it; the standard one ends the program on an error. */
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    /* With out null, the library allocates the memory and leaves it to the caller to free. */
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = (JDIMENSION)width;
    c.image_height = (JDIMENSION)height;
    c.input_components = components;
    c.in_color_space = space;
    /* Reads the colour space, so it comes after in_color_space, and it resets the parameters, so
       the flags are applied later. */
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 75, TRUE);
    if (flags & Progressive)
        jpeg_simple_progression(&c);
    if (flags & Arithmetic)
        c.arith_code = TRUE;
    if (flags & Restarts)
        c.restart_in_rows = 1;
    if (flags & Optimised)
        c.optimize_coding = TRUE;
    /* By default luma is sampled 2 x 2 against the chroma's 1 x 1; equal factors keep the chroma
       at full size. */
    if (flags & FullChroma)
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&c, TRUE);
    /* Extra markers must come after the start and before the first row. */
    if (flags & Markers) {
        jpeg_write_marker(&c, JPEG_APP0 + 1, (const JOCTET *)"Exif\0\0MM", 8);
        jpeg_write_marker(&c, JPEG_COM, (const JOCTET *)"seed", 4);
    }
    row = malloc((size_t)width * (size_t)components);
    while (c.next_scanline < c.image_height) {
        for (x = 0; x < width; ++x)
            for (k = 0; k < components; ++k)
                row[x * components + k] = (unsigned char)(x * 37 + c.next_scanline * 23 + k * 80);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    /* out and size are final only once jpeg_finish_compress has flushed the last bytes. */
    save("jpeg", name, out, size);
    free(row);
    free(out);
    jpeg_destroy_compress(&c);
}

static void jpegSeeds(void)
{
    writeJpeg("baseline-420.jpg", 16, 16, JCS_RGB, 3, 0);
    writeJpeg("grey.jpg", 8, 8, JCS_GRAYSCALE, 1, 0);
    writeJpeg("progressive.jpg", 24, 16, JCS_RGB, 3, Progressive);
    writeJpeg("cmyk-adobe.jpg", 8, 8, JCS_CMYK, 4, 0);
    writeJpeg("restarts-444-optimised.jpg", 17, 9, JCS_RGB, 3, Restarts | FullChroma | Optimised);
    writeJpeg("arithmetic.jpg", 16, 8, JCS_RGB, 3, Arithmetic);
    writeJpeg("markers-odd-size.jpg", 13, 7, JCS_RGB, 3, Markers);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s CORPUS_ROOT\n", argv[0]);
        return 2;
    }
    root = argv[1];
    bmpSeeds();
    gifSeeds();
    pngSeeds();
    icoSeeds();
    jpegSeeds();
    return 0;
}
