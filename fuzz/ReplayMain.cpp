// A plain main for a fuzz target: runs it once over every file named on the
// command line or found under a named folder. The ordinary (sanitized) build
// replays the seeds and the inputs of past findings this way, as tests,
// without a clang build; a crash, a sanitizer report or a failed check stops
// the run like libFuzzer would.
//
//   X_replay [--ext=.json] PATH...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The seeds' own limit: bigger files are fixtures of other kinds.
constexpr std::uintmax_t kReplayMaxBytes = 64 * 1024;

void replayCollect(const std::filesystem::path& path, const std::string& ext,
                   std::vector<std::filesystem::path>& out) {
    namespace fs = std::filesystem;
    std::error_code error;
    auto take = [&](const fs::path& file) {
        if (!ext.empty() && file.extension() != ext) return;
        if (fs::file_size(file, error) > kReplayMaxBytes || error) return;
        out.push_back(file);
    };
    if (fs::is_directory(path, error)) {
        for (const auto& entry : fs::recursive_directory_iterator(path, error))
            if (entry.is_regular_file(error)) take(entry.path());
    } else if (fs::is_regular_file(path, error)) {
        take(path);
    } else {
        std::fprintf(stderr, "replay: no such input: %s\n", path.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string ext;
    std::vector<std::filesystem::path> files;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--ext=", 0) == 0)
            ext = arg.substr(6);
        else
            paths.push_back(arg);
    }
    for (const auto& path : paths) replayCollect(path, ext, files);
    std::sort(files.begin(), files.end());
    LLVMFuzzerInitialize(&argc, &argv);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu inputs\n", files.size());
    // No input at all means the seed folders moved: that is a fault too.
    return files.empty() ? 1 : 0;
}
