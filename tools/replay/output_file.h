// A file the replay tool writes (a dump, a snapshot's JSON), with every write error seen: the
// standard streams report success on a full device.
#pragma once
#include <string>
#include <string_view>

namespace replay {

// Opened (created or emptied) before the run, so that a path that cannot be written is known at
// once; written and closed after it.
struct OutputFile {
  int fd = -1;
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();
};

bool open_output(const std::string& path, OutputFile& file);
// All bytes, then the close; false when a write or the close fails.
bool write_and_close(OutputFile& file, std::string_view bytes);
// Both at once.
bool write_output(const std::string& path, std::string_view bytes);

} // namespace replay
