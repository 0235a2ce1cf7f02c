/*
 * Works out where the cache files of a data folder lie and replaces them in one step. An empty
 * string from userCacheFolder passes on through stampCacheFolder to stampPathOfCanonical as the
 * sign that nothing is to be cached. replaceCacheFile runs makeFolders, writeNew and rename in
 * that order through a CacheFileSteps object and stops at the first that fails.
 */
#include "cachefiles.h"

#include "format/verificationstamp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace {

// The value of environment variable `name` when it is an absolute path.
const char *absolutePathIn(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value == '/' ? value : nullptr;
}

} // namespace

std::string userCacheFolder()
{
#if defined(_WIN32) || defined(__APPLE__)
    return {};
#else
    if (const char *cache = absolutePathIn("XDG_CACHE_HOME"))
        return cache;
    if (const char *home = absolutePathIn("HOME"))
        return std::string(home) + "/.cache";
    return {};
#endif
}

std::string stampCacheFolder()
{
    const std::string cache = userCacheFolder();
    // An empty result stays empty; with the suffix added it would name a folder at the root.
    return cache.empty() ? cache : cache + "/tremvik-cli/verified";
}

std::string canonicalFolder(const std::string &folder)
{
    const std::filesystem::path path(folder.empty() ? std::string(".") : folder);
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (!error)
        return canonical.string();
    // canonical fails for a path that does not exist; this form resolves no links but still folds
    // "." and "..".
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? folder : absolute.lexically_normal().string();
}

std::string stampPathOfCanonical(std::string_view canonical)
{
    const std::string folder = stampCacheFolder();
    return folder.empty() ? folder : folder + '/' + stampFileName(canonical);
}

bool CacheFileSteps::makeFolders(const std::string &folder)
{
    std::error_code error;
    // create_directories also gives false for folders that already exist, so only the error code
    // tells of failure.
    std::filesystem::create_directories(folder, error);
    return !error;
}

bool CacheFileSteps::writeNew(const std::string &path, std::string_view bytes, bool toDisk)
{
    // The 'x' makes fopen fail when the file exists, so the removal below concerns only a file
    // created here.
    std::FILE *file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (toDisk) {
        // fsync sees only what has left the stdio buffer, so fflush comes first.
        written = std::fflush(file) == 0 && written;
#if defined(__unix__) || defined(__APPLE__)
        written = ::fsync(fileno(file)) == 0 && written;
#endif
    }
    // Without `toDisk` the last bytes may be written only here, so a failed close counts as a
    // failed write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        remove(path);
        return false;
    }
    return true;
}

bool CacheFileSteps::rename(const std::string &from, const std::string &to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

void CacheFileSteps::remove(const std::string &path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

CacheFileSteps &systemCacheFileSteps()
{
    static CacheFileSteps steps;
    return steps;
}

bool replaceCacheFile(const std::string &path, std::string_view bytes, bool toDisk,
                      CacheFileSteps &steps)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && !steps.makeFolders(folder))
        return false;
    std::random_device random;
    // Lies beside `path`, so that the rename stays within one folder.
    const std::string temporary =
        path + ".new-" + std::to_string(random()) + std::to_string(random());
    if (!steps.writeNew(temporary, bytes, toDisk))
        return false;
    if (!steps.rename(temporary, path)) {
        steps.remove(temporary);
        return false;
    }
    return true;
}
