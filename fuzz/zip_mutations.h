#pragma once
// Mutations of a ZIP archive's structure that byte flips seldom reach whole: the end record's
// counts and comment, a stale end record left before the real one, and central directory names
// turned into directory entries (safe, unsafe, repeated, or a file's name plus "/").
#include <cstddef>
#include <cstdint>

namespace qo::fuzz {

// Applies one mutation chosen by `seed` to the archive in `data` (`size` bytes, room for
// `max_size`). Returns the new size, or 0 when `data` holds no end record to work from or the
// result would not fit; `data` is then unchanged.
std::size_t mutate_zip_structure(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                 unsigned seed);

}  // namespace qo::fuzz
