#include "linechecksum.h"

namespace volnoris::combination {

bool Sha256Sink::write(std::string_view bytes) {
    hash_.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return true;
}

QString Sha256Sink::hex() const {
    return QString::fromLatin1(hash_.result().toHex());
}

std::optional<QString> csvChecksum(const CombinationSearch& search,
                                   const std::vector<LineRange>& ranges,
                                   const std::atomic<bool>* stop,
                                   const std::function<void(double)>& progress) {
    Sha256Sink sink;
    if (writeLines(search, ranges, LineFormat::Csv, sink, stop, progress) !=
        WriteEnding::Complete) {
        return std::nullopt;
    }
    return sink.hex();
}

}  // namespace volnoris::combination
