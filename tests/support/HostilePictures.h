#pragma once
// Pictures that are cheap to send and dear (or impossible) to decode whole, made in memory for the
// decoder's tests, the fuzz seeds and the media benchmark: nothing this large is kept in the tree.
#include <zlib.h>

#include <cstdio>
// After <cstdio>: libjpeg's header uses FILE and size_t without including what declares them.
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace HostilePictures {

// A grey progressive JPEG of `width` x `height`, its last scan repeated until the file holds
// `scans` of them. Each repeat is a few bytes (one run of empty blocks) but makes the decoder pass
// over every block of the picture again.
inline std::vector<std::uint8_t> ManyScanJpeg(int width, int height, int scans) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>((x ^ y) & 0xff);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    // The smallest scan (from its start-of-scan marker to the next marker) is the one repeated.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xff && bytes[i + 1] == 0xda) starts.push_back(i);
    std::size_t best = 0, bestSize = bytes.size();
    for (std::size_t k = 0; k < starts.size(); ++k) {
        std::size_t end = starts[k] + 2;
        while (end + 1 < bytes.size() &&
               !(bytes[end] == 0xff && bytes[end + 1] != 0 && (bytes[end + 1] < 0xd0 || bytes[end + 1] > 0xd7)))
            ++end;
        if (end - starts[k] < bestSize) {
            best = starts[k];
            bestSize = end - starts[k];
        }
    }
    const std::vector<std::uint8_t> scan(bytes.begin() + static_cast<long>(best),
                                         bytes.begin() + static_cast<long>(best + bestSize));
    int have = static_cast<int>(starts.size());
    bytes.resize(bytes.size() - 2);
    for (; have < scans; ++have) bytes.insert(bytes.end(), scan.begin(), scan.end());
    bytes.push_back(0xff);
    bytes.push_back(0xd9);
    return bytes;
}

inline void AppendBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A grey 8-bit PNG of `width` x `height` whose image data inflates to `extra` more bytes (zeros)
// than the picture holds: libpng inflates all of it before it reports the surplus.
inline std::vector<std::uint8_t> ExtraDataPng(int width, int height, std::size_t extra) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        AppendBig32(png, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        AppendBig32(png,
                    static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
    };
    std::vector<std::uint8_t> header;
    AppendBig32(header, static_cast<std::uint32_t>(width));
    AppendBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 0, 0, 0, 0});
    chunk("IHDR", header);
    z_stream stream{};
    deflateInit(&stream, 9);
    std::vector<std::uint8_t> packed, out(1 << 16);
    const auto feed = [&](const std::vector<std::uint8_t>& in, int flush) {
        stream.next_in = const_cast<Bytef*>(in.data());
        stream.avail_in = static_cast<uInt>(in.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            packed.insert(packed.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && stream.avail_in > 0));
    };
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) + 1, 0x80);
    row[0] = 0;
    for (int y = 0; y < height; ++y) feed(row, Z_NO_FLUSH);
    const std::vector<std::uint8_t> zeros(1 << 20, 0);
    for (std::size_t left = extra; left > 0; left -= std::min(left, zeros.size()))
        feed(std::vector<std::uint8_t>(zeros.begin(), zeros.begin() + static_cast<long>(std::min(left, zeros.size()))),
             Z_NO_FLUSH);
    feed({}, Z_FINISH);
    deflateEnd(&stream);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}

// `png` with `chunks` zTXt chunks put before its image data, each holding a comment that inflates
// to `bytesEach` zeros: libpng inflates every one of them before the first pixel.
inline std::vector<std::uint8_t> CompressedTextPng(const std::vector<std::uint8_t>& png, int chunks,
                                                   std::size_t bytesEach) {
    std::vector<std::uint8_t> data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(bytesEach)));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    const std::vector<std::uint8_t> zeros(bytesEach, 0);
    compress2(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()), 9);
    data.insert(data.end(), packed.begin(), packed.begin() + static_cast<long>(packedSize));
    std::vector<std::uint8_t> chunk;
    AppendBig32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), {'z', 'T', 'X', 't'});
    chunk.insert(chunk.end(), data.begin(), data.end());
    AppendBig32(chunk, static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
    constexpr std::size_t afterHeader = 8 + 8 + 13 + 4;
    std::vector<std::uint8_t> out(png.begin(), png.begin() + static_cast<long>(afterHeader));
    for (int i = 0; i < chunks; ++i) out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + static_cast<long>(afterHeader), png.end());
    return out;
}

// `jpeg` with a run of its entropy-coded data overwritten by noise (no marker bytes in it).
inline std::vector<std::uint8_t> DamagedJpeg(std::vector<std::uint8_t> jpeg) {
    std::size_t scan = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xda) scan = i;
    const std::size_t from = scan + 20, to = std::min(jpeg.size() - 4, from + 200);
    std::uint32_t noise = 12345;
    for (std::size_t i = from; i < to; ++i) {
        noise = noise * 1103515245u + 12345u;
        jpeg[i] = static_cast<std::uint8_t>((noise >> 16) % 0xfe);
    }
    return jpeg;
}

} // namespace HostilePictures
