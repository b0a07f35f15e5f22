// Writes the picture and video seeds of the fuzz corpus (corpus/picture, corpus/video): small
// PNG and JPEG pictures and a short MP4 clip, made with the tests' own encoders.
//   build-fuzz/tests/fuzz/make_media_seeds tests/fuzz/corpus
#include <fstream>
#include <string>

#include "support/ClipMaker.h"
#include "support/PictureBytes.h"

namespace {

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string root = argv[1];
    Write(root + "/picture/png-8x6", EncodePicture(PictureKind::Png, 8, 6));
    Write(root + "/picture/jpeg-16x16", EncodePicture(PictureKind::Jpeg, 16, 16, 0xffc04020));
    Write(root + "/picture/png-1x1", EncodePicture(PictureKind::Png, 1, 1, 0x80ffffff));
    return MakeClip(root + "/video/clip-32x24", 32, 24, 10, 3, {0xff0000, 0x00ff00, 0x0000ff}) ? 0 : 1;
}
