// longshot_contentgen: writes the generated content of the hunt under a content folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "Content/ContentGenerator.h"

// Generates the content in memory from one seed, writes it under the output folder, then deletes
// leftover JSON files there. The sweep comes last, so an exception while generating or writing
// reaches the handler before anything is removed here.
int main(int argc, char** argv) {
    CLI::App app{"Writes the hunt's generated records, their objects and the manifest."};
    std::filesystem::path out = LONGSHOT_CONTENT_DIR;
    std::uint64_t seed = ContentTools::GeneratorSeed;
    app.add_option("--out", out, "content folder to write into");
    app.add_option("--seed", seed, "seed of the placement (the shipped content uses the default)");
    CLI11_PARSE(app, argc, argv);
    try {
        const auto content = ContentTools::GenerateContent(seed);
        const auto files = content.Files();
        content.WriteTo(out);
        // Records the generator no longer writes go, so that the folder holds exactly one generation.
        std::set<std::string> folders;
        for (const auto& [file, bytes] : files) {
            const auto slash = file.find('/');
            // A path such as "a/b/c.json" yields the folder "a". A file with no slash adds none,
            // so the output root itself is not swept.
            if (slash != std::string::npos) {
                folders.insert(file.substr(0, slash));
            }
        }
        // Paths are collected first because deleting entries during a recursive walk could disturb
        // the iterator.
        std::vector<std::filesystem::path> stale;
        for (const auto& folder : folders) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(out / folder)) {
                // Generic form uses forward slashes on every platform, which the lookup in the
                // generated paths needs.
                const auto relative = std::filesystem::relative(entry.path(), out).generic_string();
                if (entry.is_regular_file() && entry.path().extension() == ".json" && files.count(relative) == 0) {
                    stale.push_back(entry.path());
                }
            }
        }
        for (const auto& file : stale) {
            std::filesystem::remove(file);
            std::printf("removed %s\n", std::filesystem::relative(file, out).generic_string().c_str());
        }
        std::printf("%zu files written under %s\n", files.size(), out.string().c_str());
    } catch (const std::exception& error) {
        // Files already written or removed stay so; there is no rollback.
        std::fprintf(stderr, "longshot_contentgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
