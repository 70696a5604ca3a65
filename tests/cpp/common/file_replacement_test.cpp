/*
 * Runs replace_file on real temporary folders and checks what is left on disk and in which order
 * it is synced. A recording function passed in place of fsync notes the state of the target and
 * its folder at each call, which shows whether a sync came before or after the rename. It reaches
 * its recorder through a file-level pointer that replace_recorded sets and clears around the call,
 * so recorded runs must not overlap. Tables cover links, failing syncs and targets that must be
 * refused.
 */
#include "common/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qo {
namespace {

namespace fs = std::filesystem;

// A fresh folder, removed with what it holds.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // string literal.
    char name[] = "/tmp/qo-replace-XXXXXX";
    path_ = ::mkdtemp(name) != nullptr ? fs::path(name) : fs::path();
  }
  ~ScratchFolder() {
    // The error_code overload keeps a file system error from being thrown out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A missing file reads as an empty string, which the sync test relies on for targets that do not
// exist yet.
std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_whole(const fs::path& path, std::string_view bytes) {
  // The temporary stream is closed at the end of the statement, so a read that follows sees the
  // bytes.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order; sorting lets the result be compared with a fixed
  // list.
  std::ranges::sort(names);
  return names;
}

// What the stand-in for fsync saw at each call, and the failure it gives each kind of descriptor.
struct SyncCall {
  bool folder = false;
  // A rename changes a file's name but not its inode, so this identifies the synced file
  // afterwards.
  ino_t inode = 0;
  std::string target_bytes;  // what the target read as at that moment
  std::vector<std::string> names;  // what the target's folder held then
};

// The test sets the target and the two errors, and recording_sync appends to calls. An error of 0
// lets the real fsync run.
struct SyncRecorder {
  fs::path target = {};  // the file the links end at
  std::vector<SyncCall> calls = {};
  int file_error = 0;
  int folder_error = 0;
};

SyncRecorder* recorder = nullptr;

int recording_sync(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return -1;
  const bool folder = S_ISDIR(status.st_mode);
  // Recorded before the chosen error is applied, so a sync that is made to fail still counts as a
  // call.
  recorder->calls.push_back({folder, status.st_ino, read_whole(recorder->target), names_in(recorder->target.parent_path())});
  const int error = folder ? recorder->folder_error : recorder->file_error;
  if (error == 0) return ::fsync(fd);
  // A failing fsync returns -1 with the reason in errno, and os_error is later compared with this
  // number.
  errno = error;
  return -1;
}

// Runs replace_file with the recorder standing in for fsync.
FileWrite replace_recorded(SyncRecorder& sync, const fs::path& name, std::string_view bytes) {
  recorder = &sync;
  const FileWrite written = replace_file(name.string(), bytes, recording_sync);
  recorder = nullptr;
  return written;
}

ino_t inode_of(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(FileReplacement, SyncsTheNewFileThenTheFolderAfterTheRename) {
  struct Case {
    const char* label;
    const char* named;   // what the caller names, under the scratch folder
    const char* target;  // the file the links end at
    void (*make)(const fs::path& root);
  };
  const std::vector<Case> cases = {
      {"a new file", "out.docx", "out.docx", [](const fs::path&) {}},
      {"an existing file", "out.docx", "out.docx", [](const fs::path& root) { write_whole(root / "out.docx", "old"); }},
      {"a link into another folder, relative links chained", "a/link.docx", "b/c/real.docx",
       [](const fs::path& root) {
         fs::create_directories(root / "a");
         fs::create_directories(root / "b" / "c");
         write_whole(root / "b" / "c" / "real.docx", "old");
         // Read from a/, this leads to b/next.docx, whose own link c/real.docx is read from b/ and
         // ends at b/c/real.docx. A relative link counts from the folder that holds it, not from
         // where the chain began.
         fs::create_symlink("../b/next.docx", root / "a" / "link.docx");
         fs::create_symlink("c/real.docx", root / "b" / "next.docx");
       }},
      {"a dangling link through a linked folder", "a/dangling.docx", "real/made.docx",
       [](const fs::path& root) {
         fs::create_directories(root / "a");
         fs::create_directories(root / "real");
         fs::create_directory_symlink("real", root / "folder");
         // No made.docx exists, and folder is itself a link to real, so the file has to appear as
         // real/made.docx.
         fs::create_symlink("../folder/made.docx", root / "a" / "dangling.docx");
       }},
  };
  for (const auto& c : cases) {
    const ScratchFolder scratch;
    c.make(scratch.path());
    const fs::path target = scratch.path() / c.target;
    const std::string old_bytes = read_whole(target);
    SyncRecorder sync{.target = target};
    const FileWrite written = replace_recorded(sync, scratch.path() / c.named, "new bytes");
    ASSERT_FALSE(written.failed()) << c.label << ": " << written.os_error;
    EXPECT_EQ(read_whole(target), "new bytes") << c.label;
    ASSERT_EQ(sync.calls.size(), 2u) << c.label;
    // The new file is synced before it replaces the target, beside it in the target's folder.
    EXPECT_FALSE(sync.calls[0].folder) << c.label;
    EXPECT_EQ(sync.calls[0].target_bytes, old_bytes) << c.label;
    // The inode synced first is the one now standing at the target: the synced file itself was
    // moved into place, not a copy of it.
    EXPECT_EQ(sync.calls[0].inode, inode_of(target)) << c.label;
    // The folder synced is the target's own, once the rename has left only the target there.
    EXPECT_TRUE(sync.calls[1].folder) << c.label;
    EXPECT_EQ(sync.calls[1].inode, inode_of(target.parent_path())) << c.label;
    EXPECT_EQ(sync.calls[1].target_bytes, "new bytes") << c.label;
    EXPECT_EQ(sync.calls[1].names, std::vector<std::string>{target.filename().string()}) << c.label;
  }
}

// The file is synced before the rename, so its failure leaves the old bytes. The folder is synced
// after it, so EIO there is reported although the target already reads "new". EINVAL from the
// folder counts as success.
TEST(FileReplacement, ReportsAFailedSync) {
  struct Case {
    const char* label;
    int file_error;
    int folder_error;
    int reported;
    const char* left;  // what the target holds afterwards
    std::size_t calls;
  };
  const std::vector<Case> cases = {
      {"the file's sync fails: nothing replaced", EIO, 0, EIO, "old", 1},
      {"the folder's sync fails: replaced, yet reported", 0, EIO, EIO, "new", 2},
      {"a file system that cannot sync folders", 0, EINVAL, 0, "new", 2},
  };
  for (const auto& c : cases) {
    const ScratchFolder scratch;
    const fs::path target = scratch.path() / "out.docx";
    write_whole(target, "old");
    SyncRecorder sync{.target = target, .file_error = c.file_error, .folder_error = c.folder_error};
    const FileWrite written = replace_recorded(sync, target, "new");
    EXPECT_EQ(written.os_error, c.reported) << c.label;
    EXPECT_EQ(read_whole(target), c.left) << c.label;
    EXPECT_EQ(sync.calls.size(), c.calls) << c.label;
    // A lone out.docx shows that no temporary file stays behind, even when the first sync fails.
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"out.docx"}) << c.label;
  }
}

TEST(FileReplacement, ChecksTheTargetWithoutOpeningIt) {
  // A watcher of the replaced file sees no open and no write: the permission is asked of the
  // kernel, and the new bytes go to another file.
  const ScratchFolder scratch;
  const fs::path target = scratch.path() / "out.docx";
  write_whole(target, "old");
  // Non-blocking, so the read loop ends once the queued events are drained instead of waiting for
  // more.
  const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watcher, 0);
  ASSERT_GE(::inotify_add_watch(watcher, target.c_str(), IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE), 0);
  // Called without the recorder, which reads the target at each sync and would raise open events
  // of its own.
  EXPECT_FALSE(replace_file(target.string(), "new").failed());
  // The old file's removal ends the watch (IN_IGNORED); nothing else may have come.
  alignas(inotify_event) char events[4096];
  std::vector<std::uint32_t> seen;
  for (ssize_t length; (length = ::read(watcher, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if ((event->mask & IN_IGNORED) == 0) seen.push_back(event->mask);
      // Event records vary in length: len bytes of name follow the fixed header, and the next
      // record starts after them.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watcher);
  EXPECT_TRUE(seen.empty()) << "first event mask " << (seen.empty() ? 0 : seen.front());
  EXPECT_EQ(read_whole(target), "new");
}

TEST(FileReplacement, RefusesWhatCannotBeReplaced) {
  struct Case {
    const char* label;
    const char* named;
    void (*make)(const fs::path& root);
    // Holds a system error number, except for the named pipe, where the number stays 0 and
    // not_regular is set.
    FileWrite expected;
  };
  const std::vector<Case> cases = {
      {"a folder", "d", [](const fs::path& root) { fs::create_directory(root / "d"); }, {EISDIR}},
      {"a link to a folder", "l", [](const fs::path& root) {
         fs::create_directory(root / "d");
         fs::create_directory_symlink("d", root / "l");
       }, {EISDIR}},
      {"a name ending in a slash", "missing/", [](const fs::path&) {}, {EISDIR}},
      {"a named pipe", "p", [](const fs::path& root) { ::mkfifo((root / "p").c_str(), 0600); }, {0, true}},
      {"a link loop", "x", [](const fs::path& root) {
         fs::create_symlink("y", root / "x");
         fs::create_symlink("x", root / "y");
       }, {ELOOP}},
      {"a missing folder", "none/out.docx", [](const fs::path&) {}, {ENOENT}},
      {"a file where a folder should be", "f/out.docx", [](const fs::path& root) { write_whole(root / "f", "f"); },
       {ENOTDIR}},
  };
  for (const auto& c : cases) {
    const ScratchFolder scratch;
    c.make(scratch.path());
    const std::vector<std::string> before = names_in(scratch.path());
    // The path need not exist, because a refusal has to come before the first sync; the empty call
    // list confirms it.
    SyncRecorder sync{.target = scratch.path() / "unused"};
    const FileWrite written = replace_recorded(sync, scratch.path() / c.named, "new");
    EXPECT_EQ(written.os_error, c.expected.os_error) << c.label;
    EXPECT_EQ(written.not_regular, c.expected.not_regular) << c.label;
    EXPECT_TRUE(sync.calls.empty()) << c.label;
    // A refusal leaves the folder as it was: the missing folder is not created and no temporary
    // file remains.
    EXPECT_EQ(names_in(scratch.path()), before) << c.label;
  }
  EXPECT_EQ(replace_file("", "new").os_error, ENOENT);
}

}  // namespace
}  // namespace qo
