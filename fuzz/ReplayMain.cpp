// A plain main for a fuzz target: runs it once over every file named on the
// command line or found under a named folder. The ordinary (sanitized) build
// replays the seeds and the inputs of past findings this way, as tests,
// without a clang build; a crash, a sanitizer report or a failed check stops
// the run like libFuzzer would. A path that is missing, a file that cannot be
// read or one over the size bound fails the run: an input left out unseen
// would be a test that silently stopped testing.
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

// The largest reply body the client takes (its default reply limit): every
// target reads at most what a server reply or a stored file of the app holds.
constexpr std::uintmax_t kReplayMaxBytes = 8 * 1024 * 1024;

// False (with the reason on stderr) when an input is missing or refused.
bool replayCollect(const std::filesystem::path& path, const std::string& ext,
                   std::vector<std::filesystem::path>& out) {
    namespace fs = std::filesystem;
    std::error_code error;
    bool ok = true;
    auto take = [&](const fs::path& file) {
        if (!ext.empty() && file.extension() != ext) return;
        std::error_code sizeError;
        const std::uintmax_t size = fs::file_size(file, sizeError);
        if (sizeError) {
            std::fprintf(stderr, "replay: cannot read %s: %s\n", file.c_str(), sizeError.message().c_str());
            ok = false;
        } else if (size > kReplayMaxBytes) {
            std::fprintf(stderr, "replay: %s is %ju bytes, over the %ju-byte bound\n", file.c_str(), size,
                         kReplayMaxBytes);
            ok = false;
        } else {
            out.push_back(file);
        }
    };
    if (fs::is_directory(path, error)) {
        for (auto it = fs::recursive_directory_iterator(path, error); !error && it != fs::end(it);
             it.increment(error)) {
            if (it->is_regular_file(error)) take(it->path());
        }
        if (error) {
            std::fprintf(stderr, "replay: cannot list %s: %s\n", path.c_str(), error.message().c_str());
            ok = false;
        }
    } else if (fs::is_regular_file(path, error)) {
        take(path);
    } else {
        std::fprintf(stderr, "replay: no such input: %s\n", path.c_str());
        ok = false;
    }
    return ok;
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
    bool ok = true;
    for (const auto& path : paths) ok = replayCollect(path, ext, files) && ok;
    if (!ok) return 1;
    std::sort(files.begin(), files.end());
    LLVMFuzzerInitialize(&argc, &argv);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::error_code error;
        if (!in || bytes.size() != std::filesystem::file_size(file, error) || error) {
            std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu inputs\n", files.size());
    // No input at all means the seed folders moved: that is a fault too.
    return files.empty() ? 1 : 0;
}
