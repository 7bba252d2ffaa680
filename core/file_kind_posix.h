#pragma once
// What a POSIX file mode names when it is not a regular file or a folder. Shared by the reader
// and the writer, which both refuse such paths by name.

#include <sys/stat.h>

#include "patch_writer.h"

namespace trovix::detail {

inline FileKind KindOf(mode_t mode) {
    if (S_ISCHR(mode)) return FileKind::CharacterDevice;
    if (S_ISBLK(mode)) return FileKind::BlockDevice;
    if (S_ISFIFO(mode)) return FileKind::Pipe;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Unknown;
}

}  // namespace trovix::detail
