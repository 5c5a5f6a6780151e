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
#include <time.h>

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
            // A short rest with each name holding its own: without it, on a machine where he
            // has a core of his own, hardly any write sees the folder as it was for the few
            // calls it needs, and the test could not tell a sound refusal from a refusal of
            // everything. Either way he swaps thousands of times while the writes run.
            pollfd input {0, POLLIN, 0};
            if (::poll(&input, 1, 0) > 0)
                break;
            const timespec rest {0, 100 * 1000};
            ::nanosleep(&rest, nullptr);
        }
    }
    std::printf("%ld\n", exchanges);
    return 0;
}
