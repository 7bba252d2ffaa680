/* The least program for one save, which scripts/bench times trovix-cli apply against: open,
   the positioned writes, close. Nothing else. */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
/* least FILE OFFSET:HEXBYTES...: writes each group of bytes at its offset, in place. Given no
   file, it only starts and ends: the least start, which scripts/bench times trovix-cli's against. */
int main(int argc, char** argv) {
    if (argc < 2) return 0;
    int fd = open(argv[1], O_RDWR | O_CLOEXEC);
    if (fd < 0) return 1;
    for (int i = 2; i < argc; ++i) {
        char* hex;
        off_t offset = strtoll(argv[i], &hex, 10);
        unsigned char bytes[4];
        for (int k = 0; k < 4; ++k) {
            char pair[3] = {hex[1 + 2 * k], hex[2 + 2 * k], 0};
            bytes[k] = (unsigned char)strtoul(pair, NULL, 16);
        }
        if (pwrite(fd, bytes, 4, offset) != 4) return 1;
    }
    return close(fd) != 0;
}
