// Frame pictures as a recording's editor and the CLI read them: a picture
// the reader takes must write back and read again to the same pixels.
#include "fuzz_input.h"
#include "motion/frame_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fg;
    FramePicture picture;
    std::string error;
    if (!frame_picture_decode(std::span<const std::uint8_t>(data, size), picture, error)) return 0;
    const std::vector<std::uint8_t> again = frame_picture_encode(picture);
    FramePicture back;
    if (!frame_picture_decode(again, back, error)) fuzz::fuzz_fail(("a picture does not read back: " + error).c_str());
    if (!(back == picture)) fuzz::fuzz_fail("the pixels changed on writing");
    return 0;
}
