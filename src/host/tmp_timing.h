/*
 * Prints labelled time marks to stderr: milliseconds since the process started and the CPU
 * milliseconds it has used.
 */
#pragma once
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>
inline double tmpSinceStart() {
  static double start = [] {
    std::ifstream f("/proc/self/stat"); std::string s((std::istreambuf_iterator<char>(f)), {});
    /* The command name may hold spaces, so counting starts after its last ')'. */
    s = s.substr(s.rfind(')') + 2); unsigned long long st = 0; int field = 3; size_t p = 0;
    while (field < 22) { p = s.find(' ', p) + 1; ++field; }
    st = std::stoull(s.substr(p));
    /* Ticks since boot become seconds, the base CLOCK_BOOTTIME uses below. */
    return double(st) / sysconf(_SC_CLK_TCK);
  }();
  timespec t; clock_gettime(CLOCK_BOOTTIME, &t);
  return (t.tv_sec + t.tv_nsec * 1e-9 - start) * 1000;
}
inline double tmpCpu() { timespec t; clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t); return (t.tv_sec + t.tv_nsec*1e-9)*1000; }
#define TMP_MARK(what) std::fprintf(stderr, "T %7.1f ms wall %7.1f cpu  %s\n", tmpSinceStart(), tmpCpu(), what)
