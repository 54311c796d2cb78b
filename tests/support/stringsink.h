#pragma once

// A byte sink that keeps every byte written, for reading back what a writer wrote.

#include <QString>
#include <string>
#include <string_view>

#include "combination/engine/linewriter.h"

namespace volnoris::testing {

class StringSink : public combination::ByteSink {
public:
    bool write(std::string_view bytes) override {
        bytes_ += bytes;
        return true;
    }
    const std::string& bytes() const { return bytes_; }
    QString text() const { return QString::fromStdString(bytes_); }

private:
    std::string bytes_;
};

}  // namespace volnoris::testing
