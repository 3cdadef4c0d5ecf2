// The replay tool's keys file, read whole with a size limit: a folder, a file that cannot be read
// or a device without end (/dev/zero) gives a message, never an abort or memory without bound.
#pragma once
#include <cstddef>
#include <string>

namespace replay {

// The largest keys file taken: 16 MiB, some sixteen million keys.
constexpr std::size_t MAX_KEYS_FILE_BYTES = std::size_t(16) << 20;

// The file's bytes into text; false with a message that names the file.
bool read_keys_file(const std::string& path, std::string& text, std::string& problem);

} // namespace replay
