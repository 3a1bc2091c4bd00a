// longshot_contentgen: writes the generated content of the hunt under a content folder.
#include <cstdio>
#include <exception>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "Content/ContentGenerator.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes the hunt's generated records, their objects and the manifest."};
    std::filesystem::path out = LONGSHOT_CONTENT_DIR;
    std::uint64_t seed = ContentTools::GeneratorSeed;
    app.add_option("--out", out, "content folder to write into");
    app.add_option("--seed", seed, "seed of the placement (the shipped content uses the default)");
    CLI11_PARSE(app, argc, argv);
    try {
        const auto content = ContentTools::GenerateContent(seed);
        content.WriteTo(out);
        std::printf("%zu files written under %s\n", content.Files().size(), out.string().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "longshot_contentgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
