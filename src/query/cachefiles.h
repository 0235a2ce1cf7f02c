#pragma once

#include <string>
#include <string_view>

// Where the command-line tool keeps what it derives from a data folder (verification stamps,
// search keys), and how such a cache file is written: one rule for both doors of the tool.

// The user's cache folder by the XDG rules: $XDG_CACHE_HOME, else $HOME/.cache; a relative
// path in either is invalid and ignored (never a folder below the working directory). Empty
// when there is none: nothing is cached then. On Linux this is where Qt's
// QStandardPaths::GenericCacheLocation lies.
std::string userCacheFolder();

// The folder of the verification stamps: the tool's own folder in the cache folder; empty
// when there is no cache folder.
std::string stampCacheFolder();

// The canonical path of `folder` (symbolic links resolved), or, for a folder that does not
// exist, its absolute path; "" means the working directory. Stamps are named after it.
std::string canonicalFolder(const std::string &folder);

// Where the stamp of the folder with canonical path `canonical` lies; empty without a cache
// folder.
std::string stampPathOfCanonical(std::string_view canonical);

// The file operations of a cache file's replacement, replaceable so that tests can make
// them fail or stop. Each gives false on failure; a write that fails leaves nothing behind.
class CacheFileSteps {
public:
    virtual ~CacheFileSteps() = default;
    virtual bool makeFolders(const std::string &folder);
    // Creates `path`, which must not exist yet, with `bytes`; flushed to the disk when
    // `toDisk`.
    virtual bool writeNew(const std::string &path, std::string_view bytes, bool toDisk);
    virtual bool rename(const std::string &from, const std::string &to);
    virtual void remove(const std::string &path);
};
CacheFileSteps &systemCacheFileSteps();

// Writes `bytes` whole under a name of this process's own beside `path` ("PATH.new-..."),
// making the folder first, and renames it onto `path`: a reader sees the old file or the
// new one, never a part, and two processes writing the same file at once do not mix their
// bytes. Without `toDisk` it does not wait for the disk, and after a crash the file may hold
// anything up to its size (its reader must recognise that). False when it could not be
// written; nothing is left behind then.
bool replaceCacheFile(const std::string &path, std::string_view bytes, bool toDisk,
                      CacheFileSteps &steps = systemCacheFileSteps());
