// The files the replay tool writes (the dumps, the font sheet, a snapshot's PNG and JSON), with
// every write error seen: the standard streams report success on a full device. Nothing here
// blocks on a FIFO that nobody reads, and a failed write never destroys the file it would have
// replaced.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

// Opened before the run, so that a path that cannot be written is known at once; written and
// closed after it.
struct OutputFile {
  int fd = -1;
  std::string path;      // where the bytes go in the end (a link followed)
  std::string temporary; // the file written meanwhile, renamed to path once whole; "" when the
                         // bytes go straight to path (a device, a FIFO)
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile(); // closes, and removes a temporary file that was never renamed
};

// A folder, a FIFO that nobody reads, anything else that is neither a file nor a character
// device, and a path that cannot be written are refused: false, with problem naming the path and
// why. A character device (/dev/null, /dev/full), a FIFO with a reader and any name under /dev/
// (/dev/stdout, whatever it leads to) are written directly; a plain file, old or new, goes to a
// temporary file beside it.
bool open_output(const std::string& path, OutputFile& file, std::string& problem);
// All bytes, then the close, and for a plain file the rename over the old one; false when any of
// it fails, and then the old file is left as it was.
bool write_and_close(OutputFile& file, std::string_view bytes);
// Both at once.
bool write_output(const std::string& path, std::string_view bytes);
// Bytes held as numbers (an encoded PNG) as the writes above take them.
inline std::string_view bytes_of(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
// For a file that the run writes later, checked before it: refused as open_output refuses, and a
// device or a FIFO too; nothing is created.
bool check_file_output(const std::string& path, std::string& problem);

} // namespace replay
