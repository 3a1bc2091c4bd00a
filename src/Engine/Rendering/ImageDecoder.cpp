#include "Engine/Rendering/ImageDecoder.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <png.h>

#include "Engine/Rendering/Texture2D.h"

namespace Engine {

namespace {

constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 3> JpegSignature{0xff, 0xd8, 0xff};
// A progressive JPEG can hold any number of scans, each a pass over the whole image; a few hundred
// is far beyond what encoders write and keeps a hostile file from costing minutes.
constexpr int MaxJpegScans = 500;
// libjpeg's working memory (coefficient buffers of progressive images) beyond the output.
constexpr long MaxJpegWorkingMemory = 256L * 1024 * 1024;

const char* FormatName(ImageFormat format) {
    return format == ImageFormat::Png ? "PNG" : "JPEG";
}

bool CheckSize(ImageFormat format, std::uint64_t width, std::uint64_t height, std::string& error) {
    if (width == 0 || height == 0) {
        error = fmt::format("{} image has no pixels", FormatName(format));
        return false;
    }
    if (width > static_cast<std::uint64_t>(ImageDecoder::MaxSide) ||
        height > static_cast<std::uint64_t>(ImageDecoder::MaxSide)) {
        error = fmt::format("{} image is {} x {} pixels, more than {} a side", FormatName(format), width, height,
                            ImageDecoder::MaxSide);
        return false;
    }
    if (width * height > static_cast<std::uint64_t>(ImageDecoder::MaxPixels)) {
        error = fmt::format("{} image is {} x {} pixels, more than {} in all", FormatName(format), width, height,
                            ImageDecoder::MaxPixels);
        return false;
    }
    return true;
}

// The decoders fill a buffer whose size they learn from the header; a failed allocation is a
// refusal like any other, not an exception through the libraries' frames.
bool Allocate(std::vector<std::uint8_t>& buffer, std::size_t bytes) noexcept {
    try {
        buffer.assign(bytes, 0);
        return true;
    } catch (...) {
        return false;
    }
}

bool DecodePng(std::span<const std::uint8_t> bytes, DecodedImage& image, std::string& error) {
    // libpng's simplified interface keeps its setjmp and longjmp inside libpng: every error comes
    // back as a false return with the message in the control structure.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        error = fmt::format("PNG data is corrupt or truncated: {}", png.message);
        png_image_free(&png);
        return false;
    }
    if (!CheckSize(ImageFormat::Png, png.width, png.height, error)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba;
    if (!Allocate(rgba, PNG_IMAGE_SIZE(png))) {
        error = "PNG image does not fit in memory";
        png_image_free(&png);
        return false;
    }
    if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) {
        error = fmt::format("PNG data is corrupt or truncated: {}", png.message);
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba = std::move(rgba);
    return true;
}

// libjpeg reports a fatal error by calling error_exit, which must not return; it jumps back to
// the setjmp in DecodeJpegFrame. Nothing between that setjmp and the libjpeg frames it unwinds has
// a destructor, so the jump skips no cleanup (the C++ rule for setjmp and longjmp).
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct JpegProgress {
    jpeg_progress_mgr manager;
    JpegErrors* errors;
};

[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void JpegErrorExit(j_common_ptr info) {
    JpegFail(info);
}

// A warning (corrupt data libjpeg would paper over, a premature end of the file) is a refusal: a
// cut download must not show as a half-grey picture. Trace messages are dropped.
void JpegEmitMessage(j_common_ptr info, int level) {
    if (level < 0) {
        JpegFail(info);
    }
}

void JpegOutputMessage(j_common_ptr) {}

void JpegProgressMonitor(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->is_decompressor && decompress->input_scan_number > MaxJpegScans) {
        auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
        std::snprintf(progress->errors->message, sizeof progress->errors->message, "more than %d scans", MaxJpegScans);
        std::longjmp(progress->errors->jump, 1);
    }
}

enum class JpegOutcome { Decoded, Failed, Refused };

// Everything in this frame is trivially destructible; the buffer is the caller's.
JpegOutcome DecodeJpegFrame(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& rgba, int& width,
                            int& height, JpegErrors& errors, std::string& error) {
    jpeg_decompress_struct info;
    JpegProgress progress;
    std::memset(&info, 0, sizeof info);
    std::memset(&progress, 0, sizeof progress);
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegErrorExit;
    errors.manager.emit_message = JpegEmitMessage;
    errors.manager.output_message = JpegOutputMessage;
    errors.message[0] = '\0';
    progress.manager.progress_monitor = JpegProgressMonitor;
    progress.errors = &errors;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::Failed;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress.manager;
    info.mem->max_memory_to_use = MaxJpegWorkingMemory;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!CheckSize(ImageFormat::Jpeg, info.image_width, info.image_height, error)) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::Refused;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    if (info.output_components != 4 || !Allocate(rgba, stride * info.output_height)) {
        error = "JPEG image does not fit in memory";
        jpeg_destroy_decompress(&info);
        return JpegOutcome::Refused;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return JpegOutcome::Decoded;
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, DecodedImage& image, std::string& error) {
    // libjpeg's source manager takes an unsigned long length; the file cap keeps us far below it.
    JpegErrors errors;
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    switch (DecodeJpegFrame(bytes, rgba, width, height, errors, error)) {
    case JpegOutcome::Decoded:
        image.width = width;
        image.height = height;
        image.rgba = std::move(rgba);
        return true;
    case JpegOutcome::Failed:
        error = fmt::format("JPEG data is corrupt or truncated: {}", errors.message);
        return false;
    case JpegOutcome::Refused:
        break;
    }
    return false;
}

} // namespace

ImageFormat ImageDecoder::Sniff(std::span<const std::uint8_t> bytes) {
    auto startsWith = [&](const auto& signature) {
        return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    if (startsWith(PngSignature)) {
        return ImageFormat::Png;
    }
    if (startsWith(JpegSignature)) {
        return ImageFormat::Jpeg;
    }
    return ImageFormat::Unknown;
}

bool ImageDecoder::Decode(std::span<const std::uint8_t> bytes, DecodedImage& image, std::string& error) {
    error.clear();
    if (bytes.empty()) {
        error = "image data is empty";
        return false;
    }
    if (bytes.size() > MaxFileBytes) {
        error = fmt::format("image data is {} bytes, more than {}", bytes.size(), MaxFileBytes);
        return false;
    }
    switch (Sniff(bytes)) {
    case ImageFormat::Png:
        return DecodePng(bytes, image, error);
    case ImageFormat::Jpeg:
        return DecodeJpeg(bytes, image, error);
    case ImageFormat::Unknown:
        break;
    }
    error = "image data is neither PNG nor JPEG";
    return false;
}

bool ImageDecoder::LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, std::string* error) {
    DecodedImage image;
    std::string reason;
    if (!Decode(bytes, image, reason)) {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return false;
    }
    if (!texture.Reinitialize(image.width, image.height, std::move(image.rgba))) {
        reason = "the texture has been destroyed";
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return false;
    }
    if (error != nullptr) {
        error->clear();
    }
    return true;
}

bool ImageDecoder::LoadImageFile(Texture2D& texture, const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return false;
    };
    std::error_code code;
    const auto size = std::filesystem::file_size(file, code);
    if (code) {
        return fail(fmt::format("{}: {}", file.string(), code.message()));
    }
    if (size > MaxFileBytes) {
        return fail(fmt::format("{}: image file is {} bytes, more than {}", file.string(), size, MaxFileBytes));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail(fmt::format("{}: cannot be opened", file.string()));
    }
    // One byte past the size read: a file that grew after the check reads as cut, never as more.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        return fail(fmt::format("{}: cannot be read", file.string()));
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::string reason;
    if (!LoadImage(texture, bytes, &reason)) {
        return fail(fmt::format("{}: {}", file.string(), reason));
    }
    return true;
}

} // namespace Engine
