// The replay tool's output files through the system's own calls.
#include "tools/replay/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"

namespace replay {

namespace {

std::string refusal(const std::string& path, const std::string& why) {
  return pc::shown_input(path) + ": " + why;
}

std::string system_error(int error) { return std::strerror(error); }

// What stat says of the path, for the refusals both kinds of output share: false with problem
// set for a folder or a path whose folder is missing or closed; exists tells whether it is there.
bool look_at(const std::string& path, struct stat& st, bool& exists, std::string& problem) {
  exists = stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {
    problem = refusal(path, system_error(errno));
    return false;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    problem = refusal(path, "is a folder");
    return false;
  }
  if (exists && S_ISREG(st.st_mode) && access(path.c_str(), W_OK) != 0) {
    problem = refusal(path, system_error(errno));
    return false;
  }
  return true;
}

// A temporary file beside the target, its name unused so far: TARGET.tmp-PID-N.
int open_temporary(const std::string& target, mode_t mode, std::string& temporary) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void discard(OutputFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
  if (!file.temporary.empty()) unlink(file.temporary.c_str());
  file.temporary.clear();
}

} // namespace

OutputFile::~OutputFile() { discard(*this); }

bool open_output(const std::string& path, OutputFile& file, std::string& problem) {
  discard(file);
  struct stat st {};
  bool exists = false;
  if (!look_at(path, st, exists, problem)) return false;
  // A name under /dev/ is a device or a descriptor (/dev/stdout), whatever it leads to: written
  // to as it is, never replaced, and never made.
  const bool device_name = path.rfind("/dev/", 0) == 0;
  if (device_name && !exists) {
    problem = refusal(path, "no such device");
    return false;
  }
  if (exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || device_name)) {
    // Without blocking: a FIFO without a reader fails at once instead of waiting for one.
    file.fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) {
      problem = refusal(path, errno == ENXIO ? "is a FIFO that nobody reads" : system_error(errno));
      return false;
    }
    // The reader is there: the writes may wait for it like any writer's.
    fcntl(file.fd, F_SETFL, fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    file.path = path;
    return true;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    problem = refusal(path, "is neither a file nor a character device");
    return false;
  }
  // A link is followed, so that the rename replaces the file it names, not the link.
  file.path = path;
  if (exists) {
    char real[PATH_MAX];
    if (realpath(path.c_str(), real)) file.path = real;
  }
  file.fd = open_temporary(file.path, 0644, file.temporary);
  if (file.fd < 0) {
    problem = refusal(path, system_error(errno));
    file.temporary.clear();
    return false;
  }
  // The new file keeps the old one's permissions.
  if (exists) fchmod(file.fd, st.st_mode & 07777);
  return true;
}

bool write_and_close(OutputFile& file, std::string_view bytes) {
  if (file.fd < 0) return false;
  bool ok = true;
  while (!bytes.empty()) {
    const ssize_t n = ::write(file.fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (close(file.fd) != 0) ok = false;
  file.fd = -1;
  if (!file.temporary.empty()) {
    if (ok && rename(file.temporary.c_str(), file.path.c_str()) != 0) ok = false;
    if (!ok) unlink(file.temporary.c_str());
    file.temporary.clear();
  }
  return ok;
}

bool write_output(const std::string& path, std::string_view bytes) {
  OutputFile file;
  std::string problem;
  return open_output(path, file, problem) && write_and_close(file, bytes);
}

bool check_file_output(const std::string& path, std::string& problem) {
  struct stat st {};
  bool exists = false;
  if (!look_at(path, st, exists, problem)) return false;
  if (exists && !S_ISREG(st.st_mode)) {
    problem = refusal(path, "is not a file");
    return false;
  }
  // The folder must take a new file (the temporary one).
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (access(folder.c_str(), W_OK) != 0) {
    problem = refusal(path, system_error(errno));
    return false;
  }
  return true;
}

} // namespace replay
