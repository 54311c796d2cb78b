/*
 * Hashes the CSV text of a search's lines with SHA-256 as writeLines produces it, without keeping
 * the text. The sink's one flag, failed, covers a failed setup, a failed update and a finished
 * hash, so after any of these write refuses bytes and hex returns an empty string.
 */
#include "combination/engine/linechecksum.h"

#include <openssl/evp.h>

#include <array>

namespace volnoris::combination {

struct Sha256Sink::Context {
    // Must stay declared before failed, whose initialiser uses it.
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    bool failed = digest == nullptr || EVP_DigestInit_ex(digest, EVP_sha256(), nullptr) != 1;
};

Sha256Sink::Sha256Sink() : context_(new Context) {}

Sha256Sink::~Sha256Sink() {
    // Freeing a null digest does nothing, so a failed allocation needs no check here.
    EVP_MD_CTX_free(context_->digest);
    delete context_;
}

bool Sha256Sink::write(std::string_view bytes) {
    if (!context_->failed) {
        context_->failed = EVP_DigestUpdate(context_->digest, bytes.data(), bytes.size()) != 1;
    }
    return !context_->failed;
}

// Gives the digest once: finalising ends the context, so a second call returns an empty string.
QString Sha256Sink::hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (context_->failed || EVP_DigestFinal_ex(context_->digest, digest.data(), &size) != 1) {
        context_->failed = true;
        return {};
    }
    context_->failed = true;  // finished: no further bytes belong to this hash
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(size))
            .toHex());
}

std::optional<QString> csvChecksum(const CombinationSearch& search,
                                   const std::vector<IndexRange>& ranges,
                                   const std::atomic<bool>* stop,
                                   const std::function<void(double)>& progress) {
    Sha256Sink sink;
    // A stopped or failed write would leave the hash of a partial text, so it is dropped.
    if (writeLines(search, ranges, LineFormat::Csv, sink, stop, progress) !=
        WriteEnding::Complete) {
        return std::nullopt;
    }
    const QString hex = sink.hex();
    return hex.isEmpty() ? std::nullopt : std::optional<QString>(hex);
}

}  // namespace volnoris::combination
