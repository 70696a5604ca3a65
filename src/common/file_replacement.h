#pragma once
// Replacing a file whole and durably: the new bytes go to a new file beside the target, which is
// synced and renamed over it, and then the folder is synced so the rename itself survives a power
// loss. The path holds either the old file whole or the new one.
#include <string>
#include <string_view>

namespace qo {

// Why a file was not written: an errno value, or the refusal to replace what is not a regular
// file (a pipe, a device node, a socket), which is left untouched.
struct FileWrite {
  int os_error = 0;
  bool not_regular = false;
  bool failed() const { return os_error != 0 || not_regular; }
};

// Makes what a descriptor holds durable, as fsync(2) does: 0, or -1 with errno set. Null stands
// for fsync(2); tests pass a stand-in that sees each call.
using DescriptorSync = int (*)(int fd);

// Writes `bytes` to a new file beside `name` and renames it over `name`; the temporary file is
// removed on failure. The links of `name` are resolved once, and the folder and file they end at
// serve the checks, the temporary file and the rename alike (a symbolic link is kept, the file it
// names replaced; a dangling one creates the file it names). Checked before anything is written:
// the target is missing or a regular file the caller may write (asked of the kernel, without
// opening it), and the folder opens for reading (its descriptor is what is synced). The new file
// takes the replaced one's permission bits and, where the caller may give them, its owner and
// group. `sync` is called on the new file before the rename and on the folder after it; a folder
// whose file system cannot sync folders (EINVAL) counts as synced. A failure of the folder's sync
// is reported although the file is already replaced.
FileWrite replace_file(const std::string& name, std::string_view bytes, DescriptorSync sync = nullptr);

}  // namespace qo
