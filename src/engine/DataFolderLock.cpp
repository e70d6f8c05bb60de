#include "engine/DataFolderLock.h"

#include "engine/AppName.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Something other than a regular file in the lock's place would turn the lock off unseen (a
// folder cannot be opened for writing), or have the game write wherever it points (a link); so it
// is refused and named, for the person to remove.
std::string NotAFile(const std::filesystem::path& file, mode_t mode) {
  const char* what = S_ISDIR(mode)   ? "a folder"
                     : S_ISLNK(mode) ? "a symbolic link"
                                     : "a special file";
  return "the lock file \"" + file.string() + "\" is " + what +
         ", not a regular file; remove it first";
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Claim(const std::filesystem::path& folder,
                                                      std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / LockFileName();
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  struct stat status {};
  if (fd < 0) {
    if (::lstat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
      error = NotAFile(file, status.st_mode);
      return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  }
  if (::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)) {
    ::close(fd);
    error = NotAFile(file, status.st_mode);
    return nullptr;
  }
  // flock, not fcntl locks: those belong to the process, and closing any other descriptor of
  // the file would drop them.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
  const int lockError = errno;
  ::close(fd);
  if (lockError != EWOULDBLOCK) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  error = "another game is already running on the data folder \"" + folder.string() +
          "\"; close it first";
  return nullptr;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string LockFileName() { return AppName() + ".lock"; }

}  // namespace engine
