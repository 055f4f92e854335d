// Test helper: standard input fed from a string, for the routines that read it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Makes standard input read the given text from the start.
inline void feed_stdin(const std::string& text) {
    char name[] = "/tmp/brenix_stdin_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_NE(fd, -1);
    FILE* f = fdopen(fd, "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    ASSERT_NE(std::freopen(name, "r", stdin), nullptr);
    std::remove(name);
}
