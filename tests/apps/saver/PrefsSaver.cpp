// Saves a record into DIR/prefs.json as fast as the store can, for the kill loop in
// tests/apps/kill_while_saving.sh; the game itself saves only twice as it starts.
//   prefs_saver [--saves N] DIR   says "saving" on stdout, then saves N times (default: until killed)
//   prefs_saver --check DIR       exits 0 when DIR/prefs.json is one whole record as the saver writes
//                                 it, else says what is wrong and exits 1
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/storage/FilePreferencesStore.h"
#include "support/WholeRecord.h"

int main(int argc, char** argv) {
    long saves = -1;
    bool check = false;
    int arg = 1;
    for (; arg + 1 < argc; ++arg) {
        const std::string_view option = argv[arg];
        if (option == "--check") {
            check = true;
        } else if (option == "--saves") {
            saves = std::strtol(argv[++arg], nullptr, 10);
        } else {
            break;
        }
    }
    if (arg + 1 != argc) {
        std::fprintf(stderr, "usage: prefs_saver [--saves N | --check] DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[arg];
    if (check) {
        std::ifstream in(folder / engine::FilePreferencesStore::kFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string fault = whole_record::Check(text.str());
        if (fault.empty()) return 0;
        std::fprintf(stderr, "prefs_saver: %s: %s\n", folder.c_str(), fault.c_str());
        return 1;
    }
    engine::FilePreferencesStore store(folder);
    std::printf("saving\n");
    std::fflush(stdout);
    for (int count = 1; saves < 0 || count <= saves; ++count) {
        whole_record::Fill(store, 1, count);
        if (!store.Save()) return 1;
    }
    return 0;
}
