#pragma once

// The SHA-256 of lines as the CSV export writes them, taken as the bytes stream by, so no
// line is held: a report prints it and `volnoris-spurs --checksum` gives the same, so
// anyone can check a printed plan against a new run.

#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "combination/engine/linewriter.h"

namespace volnoris::combination {

// OpenSSL's digest: it uses the processor's SHA instructions, several times the speed of a
// portable one, so the hash keeps up with the line writer.
class Sha256Sink : public ByteSink {
public:
    Sha256Sink();
    ~Sha256Sink() override;
    Sha256Sink(const Sha256Sink&) = delete;
    Sha256Sink& operator=(const Sha256Sink&) = delete;

    bool write(std::string_view bytes) override;
    // Lowercase hexadecimal, as sha256sum writes it; the sink takes no bytes after it.
    QString hex();

private:
    struct Context;
    Context* context_;
};

// The checksum of the ranges' lines written as CSV (header included); none when stopped.
std::optional<QString> csvChecksum(const CombinationSearch& search,
                                   const std::vector<IndexRange>& ranges,
                                   const std::atomic<bool>* stop = nullptr,
                                   const std::function<void(double)>& progress = {});

}  // namespace volnoris::combination
