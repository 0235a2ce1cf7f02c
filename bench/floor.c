/* The floor of a one-shot lookup: a dynamically linked C program that opens a file, maps it
 * and writes one line of it, and nothing else. A lookup cannot start, read and answer in less
 * than this; bench/compare_tools.py times tremvik-cli against it.
 *
 *     cc -O2 -o /tmp/floor bench/floor.c && /tmp/floor DIR/dpl.txt
 */
#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_size == 0)
        return 1;
    const char *bytes = mmap(NULL, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (bytes == MAP_FAILED)
        return 1;
    const char *end = memchr(bytes, '\n', (size_t)st.st_size);
    const size_t length = end ? (size_t)(end - bytes) + 1 : (size_t)st.st_size;
    return write(STDOUT_FILENO, bytes, length) == (ssize_t)length ? 0 : 1;
}
