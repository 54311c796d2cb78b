/*
 * Hands the bytes to POSIX write until none remain, since one call may take only a part, and keeps
 * a failure's errno for good.
 */
#include "cli/fdsink.h"

#include <unistd.h>

#include <cerrno>

namespace volnoris::cli {

bool FileDescriptorSink::write(std::string_view bytes) {
    while (error_ == 0 && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            error_ = errno;
        }
    }
    return error_ == 0;
}

}  // namespace volnoris::cli
