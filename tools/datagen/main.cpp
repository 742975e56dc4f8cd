// sorvane-datagen: builds the run-time data tree from data/ (authored) and from code.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: sorvane-datagen --source DIR --out DIR --key KEY\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string source, out, key;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--source") == 0)
            source = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0)
            out = argv[i + 1];
        else if (std::strcmp(argv[i], "--key") == 0)
            key = argv[i + 1];
        else
            return usage();
    }
    if (source.empty() || out.empty() || key.size() != 12)
        return usage();

    std::error_code error;
    fs::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "sorvane-datagen: cannot create %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }
    fs::copy(source, out, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "sorvane-datagen: cannot copy %s: %s\n", source.c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
