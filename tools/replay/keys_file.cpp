// Reading the keys file: one open, a check that it is no folder, then reads until its end or one
// byte past the limit.
#include "tools/replay/keys_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"

namespace replay {

namespace {

constexpr std::size_t CHUNK = 64 * 1024;

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

std::string system_error(int error) { return std::strerror(error); }

} // namespace

bool read_keys_file(const std::string& path, std::string& text, std::string& problem) {
  text.clear();
  const std::string name = "the keys file " + pc::shown_input(path);
  const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    problem = "cannot read " + name + ": " + system_error(errno);
    return false;
  }
  struct stat st {};
  if (fstat(file.fd, &st) != 0) {
    problem = "cannot read " + name + ": " + system_error(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    problem = name + " is a folder, not a file";
    return false;
  }
  const std::string too_large =
      name + " is larger than " + std::to_string(MAX_KEYS_FILE_BYTES >> 20) + " MiB";
  if (S_ISREG(st.st_mode)) {
    if (static_cast<unsigned long long>(st.st_size) > MAX_KEYS_FILE_BYTES) {
      problem = too_large;
      return false;
    }
    text.reserve(static_cast<std::size_t>(st.st_size));
  }
  // A pipe or device has no size to check beforehand: at most one chunk past the limit is read.
  std::string chunk(CHUNK, '\0');
  for (;;) {
    const ssize_t n = read(file.fd, chunk.data(), CHUNK);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      std::string().swap(text);
      problem = "cannot read " + name + ": " + system_error(error);
      return false;
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > MAX_KEYS_FILE_BYTES) {
      std::string().swap(text);
      problem = too_large;
      return false;
    }
    text.append(chunk, 0, static_cast<std::size_t>(n));
  }
  text.shrink_to_fit();
  return true;
}

} // namespace replay
