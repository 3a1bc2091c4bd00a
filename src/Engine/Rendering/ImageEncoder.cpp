#include "Engine/Rendering/ImageEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <png.h>

#include "Engine/Rendering/Texture2D.h"

namespace Engine {

namespace {

// libjpeg's fatal errors jump back to the setjmp in EncodeJpegFrame, whose frame holds nothing
// with a destructor (see the decoder).
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegOutputMessage(j_common_ptr) {}

// The output buffer is libjpeg's (malloc'd by jpeg_mem_dest); the caller frees it.
bool EncodeJpegFrame(const std::uint8_t* rgba, int width, int height, int quality, unsigned char** out,
                     unsigned long* size) {
    jpeg_compress_struct info;
    JpegErrors errors;
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegErrorExit;
    errors.manager.output_message = JpegOutputMessage;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const; it only reads the row.
        auto* row = const_cast<JSAMPLE*>(rgba + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::vector<std::uint8_t> ImageEncoder::EncodeToPNG(const Texture2D& texture) {
    if (texture.IsDestroyed()) {
        return {};
    }
    // The simplified interface keeps libpng's error jumps inside libpng.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(texture.Width());
    png.height = static_cast<png_uint_32>(texture.Height());
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&png, nullptr, &size, 0, texture.Pixels().data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, texture.Pixels().data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> ImageEncoder::EncodeToJPG(const Texture2D& texture, int quality) {
    if (texture.IsDestroyed()) {
        return {};
    }
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool encoded = EncodeJpegFrame(texture.Pixels().data(), texture.Width(), texture.Height(),
                                         std::clamp(quality, 1, 100), &out, &size);
    std::vector<std::uint8_t> bytes;
    if (encoded && out != nullptr) {
        bytes.assign(out, out + size);
    }
    std::free(out);
    return bytes;
}

} // namespace Engine
