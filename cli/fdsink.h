#pragma once

// A byte sink on a file descriptor: standard output and standard error of volnoris-spurs.

#include "combination/engine/linewriter.h"

namespace volnoris::cli {

class FileDescriptorSink : public combination::ByteSink {
public:
    explicit FileDescriptorSink(int fd) : fd_(fd) {}
    // Writes every byte or fails; after a failure every write fails at once.
    bool write(std::string_view bytes) override;
    // The errno of the failed write, 0 while none failed (EPIPE: the reader is gone).
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

}  // namespace volnoris::cli
