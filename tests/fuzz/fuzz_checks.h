// The checks the decoder fuzzers make on each input, shared with the corpus replay test: each
// aborts with a message when the decoder breaks one of its promises.
#pragma once
#include <cstddef>
#include <cstdint>

// The terminal's input decoder on the bytes: decoded at once as the end of the input, every byte
// is used; decoded as reads of the sizes the first byte chooses (as the terminal backend feeds
// it), the keys are the same as in one read; every key is a character or an extended key.
void check_terminal_input(const std::uint8_t* data, std::size_t size);

// The key-script parser on the bytes as text: a refusal has a message, an accepted script has
// valid steps and snapshot names, and the script written back in the key language parses to
// the same steps.
void check_key_script(const std::uint8_t* data, std::size_t size);
