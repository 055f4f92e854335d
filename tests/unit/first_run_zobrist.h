// Lets tests see the Zobrist table exactly as the program's first run builds it.
//
// init_zobrist draws from a generator with a fixed start, so the table depends on how
// many draws were made before it: inside the unit-test program other tests may have
// drawn already. A fresh copy of this very program, started with BRENIX_FIRST_RUN set,
// does its work before main and exits, so its draws are the first of a process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "interface/platform.h"
#include "search/search.h"

namespace first_run {

// Draws made by a full init_zobrist: 64 squares x 13 columns x 2 values x 33 draws.
constexpr std::int32_t TABLE_DRAWS = 64 * 13 * 2 * 33;
constexpr std::int32_t NEXT_DRAWS = 4;

struct result {
    zobrist_pair table[65][13];    // the table ("table" mode; zero in "skip" mode)
    std::int32_t next[NEXT_DRAWS]; // the draws that follow
};

// Child side. Modes: "table" runs init_zobrist; "skip" makes TABLE_DRAWS plain draws.
// Both then record the next draws and write everything to the named file.
inline bool child_hook() {
    const char* env = std::getenv("BRENIX_FIRST_RUN");
    if (env == nullptr) return false;
    const char* colon = std::strchr(env, ':');
    if (colon == nullptr) std::_Exit(2);
    const std::string mode(env, colon);
    static result out; // static: the table is too large for a comfortable frame
    if (mode == "table") {
        init_zobrist();
        std::memcpy(out.table, zobrist, sizeof out.table);
    } else if (mode == "skip") {
        for (std::int32_t n = 0; n < TABLE_DRAWS; ++n) random15();
    } else {
        std::_Exit(2);
    }
    for (std::int32_t n = 0; n < NEXT_DRAWS; ++n) out.next[n] = random15();
    std::FILE* f = std::fopen(colon + 1, "wb");
    if (f == nullptr || std::fwrite(&out, sizeof out, 1, f) != 1) std::_Exit(3);
    std::fclose(f);
    std::_Exit(0);
}
inline const bool child_hook_ran = child_hook();

// Parent side: runs a fresh copy of this program in the given mode.
inline bool run(const char* mode, result& out) {
    char name[] = "/tmp/brenix_first_run_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return false;
    close(fd);
    // Resolved here: inside the shell, /proc/self would name the shell.
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return false;
    const std::string cmd = std::string("BRENIX_FIRST_RUN=") + mode + ":" + name + " '" + self +
                            "' --gtest_filter=-* > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    bool ok = false;
    if (std::FILE* f = std::fopen(name, "rb")) {
        ok = std::fread(&out, sizeof out, 1, f) == 1;
        std::fclose(f);
    }
    std::remove(name);
    return ok && status == 0;
}

// Puts the first run's table into `zobrist` (computed once per test process).
inline bool load_table() {
    static result cached;
    static const bool ok = run("table", cached);
    if (ok) std::memcpy(zobrist, cached.table, sizeof cached.table);
    return ok;
}

} // namespace first_run
