#pragma once
// Pictures that are cheap to send and dear (or impossible) to decode whole, made in memory for the
// decoder's tests, the fuzz seeds and the media benchmark: nothing this large is kept in the tree.
#include <zlib.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdint>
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
    // The last scan runs from its start-of-scan marker to the end-of-image marker.
    std::size_t last = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xff && bytes[i + 1] == 0xda) last = i;
    const std::vector<std::uint8_t> scan(bytes.begin() + static_cast<long>(last), bytes.end() - 2);
    int have = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) have += bytes[i] == 0xff && bytes[i + 1] == 0xda;
    bytes.resize(bytes.size() - 2);
    for (; have < scans; ++have) bytes.insert(bytes.end(), scan.begin(), scan.end());
    bytes.push_back(0xff);
    bytes.push_back(0xd9);
    return bytes;
}

inline void AppendBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// `png` with `chunks` zTXt chunks inserted before its end chunk, each inflating to `inflatedEach`
// bytes of zeros (a thousand to one).
inline std::vector<std::uint8_t> TextBombPng(const std::vector<std::uint8_t>& png, int chunks,
                                             std::size_t inflatedEach) {
    const std::vector<std::uint8_t> zeros(inflatedEach, 0);
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(zeros.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()), 9) != Z_OK)
        throw std::runtime_error("cannot compress a test chunk");
    packed.resize(packedSize);
    std::vector<std::uint8_t> chunk;
    const std::string head = std::string("zTXt") + "Comment" + '\0' + '\0';
    AppendBig32(chunk, static_cast<std::uint32_t>(head.size() - 4 + packed.size()));
    chunk.insert(chunk.end(), head.begin(), head.end());
    chunk.insert(chunk.end(), packed.begin(), packed.end());
    AppendBig32(chunk, static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
    std::vector<std::uint8_t> out(png.begin(), png.end() - 12); // before IEND
    for (int i = 0; i < chunks; ++i) out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.end() - 12, png.end());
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
