// The names of the files a set of files is put in place with (temporaries,
// second names, journals), and the plain file operations of the sets.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "host/text/ftext.h"
#include "host/text/listed.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/fileset_parts.h"

namespace eqhost::mdl {
namespace sets {

namespace fs = std::filesystem;

std::string listed_with_reasons(const std::string& head, const Reasoned& files) {
  std::vector<std::string> whys;  // in the order they first come
  for (const auto& f : files)
    if (std::find(whys.begin(), whys.end(), f.second) == whys.end()) whys.push_back(f.second);
  const auto of = [&](const std::string& why) {
    std::vector<std::string> paths;
    for (const auto& f : files)
      if (f.second == why) paths.push_back(f.first);
    return listed_text(paths);
  };
  if (whys.size() == 1 && files.size() > 1) return head + " (" + whys[0] + "): " + of(whys[0]);
  std::vector<std::string> groups;
  for (const std::string& why : whys) groups.push_back(of(why) + " (" + why + ")");
  return head + ": " + listed_text(groups);
}

namespace {

// Six characters of a temporary name (letters and digits).
bool random_part(std::string_view s) {
  return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

std::string random_six() {
  static std::random_device device;
  static std::mt19937_64 gen(device());
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string s(6, 'A');
  for (char& c : s) c = kLetters[gen() % kLetters.size()];
  return s;
}

}  // namespace

std::string reason(int err) { return std::strerror(err); }

void say_line(const std::string& line) {
  if (state().say != nullptr) state().say(line);
}

// The folder of a path and the file's name in it ("." for a bare name).
std::string folder_of(const std::string& path) {
  const std::string d = fs::path(path).parent_path().string();
  return d.empty() ? std::string(".") : d;
}
std::string leaf_of(const std::string& path) { return fs::path(path).filename().string(); }
std::string in_folder(const std::string& dir, std::string_view leaf) { return (fs::path(dir) / leaf).string(); }
std::string folder_text(std::string_view dir) {
  return fcc::trim(dir).empty() ? std::string(".") : std::string(fcc::trim(dir));
}

// Is LEAF the temporary (TAG kNewTag) or second name (kOldTag) of FINAL?
bool named_after(std::string_view leaf, std::string_view final_leaf, std::string_view tag) {
  return leaf.size() == final_leaf.size() + tag.size() + 6 && leaf.substr(0, final_leaf.size()) == final_leaf &&
         leaf.substr(final_leaf.size(), tag.size()) == tag && random_part(leaf.substr(final_leaf.size() + tag.size()));
}

// The final name of a temporary or second name; empty for any other name.
std::string base_of(std::string_view leaf) {
  for (std::string_view tag : {kNewTag, kOldTag}) {
    if (leaf.size() <= tag.size() + 6) continue;
    const std::string_view base = leaf.substr(0, leaf.size() - tag.size() - 6);
    if (named_after(leaf, base, tag)) return std::string(base);
  }
  return std::string();
}

// A plain name of a file in the folder, exactly as written (no blanks around it).
bool plain_leaf(std::string_view s) { return !s.empty() && plain_name(s) && fcc::trim(s) == s; }

bool is_journal_name(std::string_view leaf) {
  return leaf.size() == kJournalStem.size() + 6 && leaf.substr(0, kJournalStem.size()) == kJournalStem &&
         random_part(leaf.substr(kJournalStem.size()));
}
// The temporary a journal is written under before it is renamed into place.
bool is_journal_temp(std::string_view leaf) {
  const std::size_t n = kJournalStem.size() + 6;
  return leaf.size() > n && is_journal_name(leaf.substr(0, n)) && named_after(leaf, leaf.substr(0, n), kNewTag);
}

// Is PATH a regular file (not followed when it is a link)?
bool regular(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// PREFIX and six characters: a name not taken now. A set's files are then
// made new (O_EXCL) under it, so two programs never share one.
std::string unused_name(const std::string& prefix) {
  for (int k = 0; k < 1000; ++k) {
    const std::string name = prefix + random_six();
    if (!present(name)) return name;
  }
  return std::string();
}

// A new file PREFIX + six characters, opened for writing with MODE (less the
// umask); -1, errno set, when none can be made.
int create_new(const std::string& prefix, mode_t mode, std::string& path) {
  for (int k = 0; k < 1000; ++k) {
    path = prefix + random_six();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool sync_folder(const std::string& dir, int* err) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (!ok && err != nullptr) *err = errno;
  if (fd >= 0) ::close(fd);
  return ok;
}

bool folder_entries(const std::string& dir, std::vector<std::string>& leaves, int* err) {
  leaves.clear();
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) {
    *err = errno;
    return false;
  }
  while (true) {
    // readdir() gives no entry both at the end and on an error: errno tells them apart.
    errno = 0;
    const dirent* e = ::readdir(d);
    if (e == nullptr) {
      *err = errno;
      break;
    }
    const std::string_view leaf = e->d_name;
    if (leaf != "." && leaf != "..") leaves.emplace_back(leaf);
  }
  ::closedir(d);
  return *err == 0;
}

bool write_all(int fd, std::string_view text, int* err) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *err = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace sets

using namespace sets;

std::string_view own_file_kind(std::string_view leaf) {
  if (leaf == kLockFile) return "the folder's lock file";
  if (is_journal_name(leaf)) return "a save journal";
  if (is_journal_temp(leaf)) return "a save journal's temporary";
  if (!base_of(leaf).empty()) return "a temporary of a save";
  return "";
}

}  // namespace eqhost::mdl
