// The replay tool's output files through the system's own calls.
#include "tools/replay/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace replay {

OutputFile::~OutputFile() {
  if (fd >= 0) close(fd);
}

bool open_output(const std::string& path, OutputFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  return file.fd >= 0;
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
  return ok;
}

bool write_output(const std::string& path, std::string_view bytes) {
  OutputFile file;
  return open_output(path, file) && write_and_close(file, bytes);
}

} // namespace replay
