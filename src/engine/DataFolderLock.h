// The claim of one game on its data folder, held for the game's lifetime. Two games saving into
// one folder would each replace the other's progress; the second one to start is told instead.
// The claim is an advisory lock on a file in the folder, released by the system whenever the
// process ends, however it ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  // Claims `folder` (made if missing). None when another process holds it, or when something
  // other than a regular file (a folder, a symbolic link, which is never followed) stands where
  // the lock file goes; `error` then says so in one line, ending with what the person can do. A
  // folder where no lock can be made (read-only, no such support) is not refused: the claim is
  // then empty, and saving reports its own trouble.
  static std::unique_ptr<DataFolderLock> Claim(const std::filesystem::path& folder,
                                               std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;  // -1 for an empty claim
};

// The file the lock is held on, inside the data folder: "<app>.lock".
std::string LockFileName();

}  // namespace engine
