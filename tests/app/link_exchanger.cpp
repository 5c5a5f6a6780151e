// Helper of tst_programfolderlinks: another user of the shared folder who keeps exchanging
// two names, a file of the program and a link planted beside it, in one atomic step each
// time, as fast as he can. Linux only (renameat2).
//
//   link_exchanger <path> <other path>
//
// It prints "ready" once it runs, and stops when a line arrives on its input, after an even
// number of exchanges so each name holds what it held at the start; it prints that number.
// Exit status 3: the file system cannot exchange two names at all.

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: link_exchanger path other-path\n");
        return 2;
    }
    long exchanges = 0;
    for (;;) {
        if (::renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
            const bool unsupported = exchanges == 0 && (errno == EINVAL || errno == ENOSYS);
            std::perror("renameat2");
            return unsupported ? 3 : 1;
        }
        if (++exchanges == 2) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
        if (exchanges % 2 == 0) {
            pollfd input {0, POLLIN, 0};
            if (::poll(&input, 1, 0) > 0)
                break;
        }
    }
    std::printf("%ld\n", exchanges);
    return 0;
}
