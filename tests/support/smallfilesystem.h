#pragma once

// A file system of a few pages of its own (tmpfs), so a test can fill "the disk" without
// filling the machine's. Mounting needs root: it is tried in a private mount namespace
// first, so nothing shows outside the test process, then as a plain mount. Where neither
// is allowed, mounted() is false and whyNot() says why, for the test's QSKIP.

#include <QString>

namespace volnoris::testing {

class SmallFileSystem {
public:
    explicit SmallFileSystem(int pages = 32);
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem();

    bool mounted() const { return mounted_; }
    const QString& whyNot() const { return whyNot_; }
    QString filePath(const QString& name) const;

    // Fills the file system with a filler file until only `pages` pages are free.
    bool leaveFree(int pages);

private:
    QString path_;
    QString whyNot_;
    bool mounted_ = false;
};

}  // namespace volnoris::testing
