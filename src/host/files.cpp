/*
 * Replaces files whole and reads them up to a size limit, on POSIX calls. A write fills a new
 * temporary file in the target's folder, syncs it and renames it over the target; that order is
 * what keeps the old content until the new is complete. removeStaleTemporaries() recognises
 * leftovers by the shape of name temporaryName() builds, so the two must change together.
 */
#include "host/files.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace fs = std::filesystem;

namespace {

std::string reason(int err) { return std::strerror(err); }

// A name no other writer picks: the pid, then a number from the clock and a counter (the
// exclusive create catches the rest).
std::string temporaryName(const std::string& target, int attempt) {
  // Atomic, so each call on any thread has its own number to mix in, even within one clock tick.
  static std::atomic<uint64_t> counter{0};
  uint64_t x = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^ uint64_t(attempt);
  // Spreads the differences over the whole word, as only its low 24 bits end up in the six hex
  // digits.
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 32;
  char suffix[16];
  for (int i = 0; i < 6; ++i) suffix[i] = "0123456789abcdef"[(x >> (4 * i)) & 15];
  suffix[6] = 0;
  // For example "save.json.tmp4321-0a9f3c". Starting with the target keeps the file in the same
  // folder, and rename cannot cross file systems.
  return target + ".tmp" + std::to_string(::getpid()) + "-" + suffix;
}

// One write may take only part of the data: if 4096 of 10000 bytes go, the loop carries on with
// the other 5904. A result of 0 counts as failure, so the loop cannot spin.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(size_t(n));
  }
  return true;
}

bool processAlive(long pid) {
  // kill() reads 0 and negative numbers as process groups, so they must not reach it.
  if (pid <= 0) return true;  // not one of ours: keep it
  if (pid == long(::getpid())) return true;
  // Signal 0 only asks whether the process exists; EPERM means it does but may not be signalled.
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error, bool makeFolder) {
  if (path.empty() || !fs::path(path).has_filename()) {
    error = path + ": names no file";
    return false;
  }
  // Through a symbolic link to the file it names: the link stays a link.
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // realpath allocates the result with malloc, hence the free as deleter. It fails for a link
    // whose target is missing.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) {
      error = path + ": a symbolic link to nothing that can be written (" + reason(errno) + ")";
      return false;
    }
    target = real.get();
  }
  // Fills st anew for the target itself; its mode is used again for the permissions below, and
  // only if the file exists.
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    error = path + ": exists and is not a regular file; it is left alone";
    return false;
  }
  fs::path folder = fs::path(target).parent_path();
  // A bare "save.json" has no parent path, yet the folder must be opened by name at the end.
  if (folder.empty()) folder = ".";
  if (makeFolder) {
    std::error_code ec;
    // The error is not looked at here: a folder still missing shows up when the temporary file
    // cannot be created.
    fs::create_directories(folder, ec);
  }

  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
    tmp = temporaryName(target, attempt);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    // Only a name already taken is worth another try; other errors end the loop with errno kept
    // for the message.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = path + ": cannot create a temporary file beside it (" + reason(errno) + ")";
    return false;
  }
  // Holds the first error. Later steps are skipped once it is set, but the descriptor is closed
  // regardless.
  int err = 0;
  if (exists) (void)::fchmod(fd, st.st_mode & 07777);  // a replaced file keeps its permissions
  // A write that returned 0 may leave errno at 0, which would read as success here, so EIO stands
  // in.
  if (!writeAll(fd, data)) err = errno ? errno : EIO;
  // Must come before the rename, or a power cut could leave the new name on data that never
  // reached the disk.
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  // Whatever came to stand at the target meanwhile: never replace a folder or a device.
  struct stat now {};
  if (!err && ::lstat(target.c_str(), &now) == 0 && !S_ISREG(now.st_mode) && !S_ISLNK(now.st_mode)) {
    ::unlink(tmp.c_str());
    error = path + ": exists and is not a regular file; it is left alone";
    return false;
  }
  if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tmp.c_str());
    error = path + ": cannot write (" + reason(err) + ")";
    return false;
  }
  // The rename itself reaches the disk with the folder's entry.
  if (int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  return true;
}

int removeStaleTemporaries(const std::string& path) {
  const fs::path target(path);
  if (!target.has_filename()) return 0;
  const std::string prefix = target.filename().string() + ".tmp";
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  int removed = 0;
  // A folder that cannot be read sets ec and ends the loop, so a missing one simply counts 0.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    // "<pid>" or "<pid>-<hex>", nothing else.
    const std::string rest = name.substr(prefix.size());
    // Takes at most ten digits, and what follows must then be a dash and hex: "4321-0a9f3c" gives
    // 4 digits, while "12x" or a run of eleven digits is passed over.
    size_t digits = 0;
    while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 0) continue;
    if (digits < rest.size()) {
      if (rest[digits] != '-' || digits + 1 == rest.size()) continue;
      bool hex = true;
      // strchr also finds the string's closing zero, so a zero character needs the extra test.
      for (size_t i = digits + 1; i < rest.size(); ++i) hex = hex && std::strchr("0123456789abcdef", rest[i]) && rest[i];
      if (!hex) continue;
    }
    if (processAlive(std::strtol(rest.substr(0, digits).c_str(), nullptr, 10))) continue;
    std::error_code kindEc;
    // is_regular_file follows links, so a link is ruled out separately.
    if (!it->is_regular_file(kindEc) || it->is_symlink(kindEc)) continue;
    if (fs::remove(it->path(), kindEc)) ++removed;
  }
  return removed;
}

bool readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open (" + reason(errno) + ")";
    return false;
  }
  struct stat st {};
  // Asks about the open descriptor, so the answer holds for the very file that is read. If fstat
  // fails, the zeroed st gives the general message.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
    return false;
  }
  if (uint64_t(st.st_size) > maxBytes) {
    ::close(fd);
    error = "is too big (" + std::to_string(uint64_t(st.st_size)) + " bytes; at most " + std::to_string(maxBytes) + ")";
    return false;
  }
  // The spare byte lets an unchanged file end without growing the buffer: 100 bytes fill 100 of
  // 101, and the next read returns 0.
  out.resize(size_t(st.st_size) + 1);
  size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      // The file may grow while it is read. Growth stops at maxBytes + 1, as one byte too many is
      // enough to prove it too big.
      if (out.size() > maxBytes) break;
      out.resize(std::min(maxBytes + 1, out.size() * 2 + 4096));
    }
    ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read (" + reason(errno) + ")";
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    have += size_t(n);
  }
  ::close(fd);
  if (have > maxBytes) {
    out.clear();
    error = "is too big (more than " + std::to_string(maxBytes) + " bytes)";
    return false;
  }
  // Cuts off the spare room, and the tail of a file that shrank meanwhile.
  out.resize(have);
  return true;
}

}  // namespace host
