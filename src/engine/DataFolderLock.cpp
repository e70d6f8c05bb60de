/*
 * Takes an exclusive, non-blocking flock on a file in the data folder and keeps its descriptor
 * open as the claim. Only a lock held elsewhere yields null; a failed open or any other lock error
 * gives an empty claim.
 */
#include "engine/DataFolderLock.h"

#include "engine/AppName.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Claim(const std::filesystem::path& folder,
                                                      std::string& error) {
  std::error_code ec;
  // The result is not read: if the folder is still missing, the open below fails and gives the
  // empty claim.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / LockFileName();
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  // flock, not fcntl locks: those belong to the process, and closing any other descriptor of
  // the file would drop them.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
  // Saved first, because close may overwrite errno.
  const int lockError = errno;
  ::close(fd);
  if (lockError != EWOULDBLOCK) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  error = "another game is already running on the data folder \"" + folder.string() + "\"";
  return nullptr;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string LockFileName() { return AppName() + ".lock"; }

}  // namespace engine
