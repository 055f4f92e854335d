// Runs one of the engine's executables on a script and returns what it printed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <sys/wait.h>

struct engine_run {
    std::string out;
    int status; // exit status, or -1 when the process did not exit normally
};

inline engine_run run_engine(const std::string& input, int hash_mb = 16) {
    char in_name[] = "/tmp/brenix_in_XXXXXX";
    char out_name[] = "/tmp/brenix_out_XXXXXX";
    const int in_fd = mkstemp(in_name);
    const int out_fd = mkstemp(out_name);
    close(in_fd);
    close(out_fd);
    {
        std::ofstream in(in_name, std::ios::binary);
        in << input;
    }
    const std::string cmd = std::string(BRENIX_BIN_DIR) + "/brenix" + std::to_string(hash_mb) +
                            " < " + in_name + " > " + out_name;
    const int raw = std::system(cmd.c_str());
    std::ifstream out(out_name, std::ios::binary);
    std::stringstream text;
    text << out.rdbuf();
    std::remove(in_name);
    std::remove(out_name);
    return {text.str(), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}
