// Configuration files that a damaged disk, a foreign program or a careless
// hand produce: wrong sizes, filled and random bytes, counts and indices out
// of range, digits that are not decimal, every signalling bit pattern, the
// third radio type, and file names with lower-case, control and path
// characters. Each comes with a name that says what is wrong with it.
#pragma once

#include "model/Image.h"
#include "model/RunState.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

namespace corvane::test {

struct HostileFile {
    QString name;
    QByteArray bytes;
};

namespace hostile {

inline QByteArray DefaultImage()
{
    RunState state;
    BuildDefaultImage(state);
    return QByteArray(reinterpret_cast<const char*>(state.image.data()), static_cast<qsizetype>(kConfigSize));
}

inline QByteArray Random(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random.bounded(256));
    return bytes;
}

// The default image with the given bytes written from offset on.
inline QByteArray Patched(qsizetype offset, const QByteArray& patch)
{
    QByteArray bytes = DefaultImage();
    bytes.replace(offset, patch.size(), patch);
    return bytes;
}

inline QByteArray Name(const QByteArray& name15) { return Patched(kFileNameStart, name15.left(kFileNameLength)); }

// Every channel record's byte at `offset` in the record takes a value of
// its own, the next value of `values` for each channel in turn.
inline QByteArray PerChannel(QByteArray bytes, std::size_t offset, const QByteArray& values, int first = 0)
{
    for (int k = 0; k < kChannelSlots; ++k)
        bytes[static_cast<qsizetype>(RecordOffset(k) + offset)] = values[(first + k) % values.size()];
    return bytes;
}

}  // namespace hostile

inline QList<HostileFile> HostileFiles()
{
    using namespace hostile;
    QList<HostileFile> files = {
        {"empty", {}},
        {"one byte", QByteArray(1, '\x05')},
        {"383 bytes", DefaultImage().left(383)},
        {"384 bytes, the start-up image", DefaultImage()},
        {"385 bytes", DefaultImage() + '\xEE'},
        {"4096 random bytes", Random(4096, 4096)},
        {"all 0x00", QByteArray(kConfigSize, '\x00')},
        {"all 0xFF", QByteArray(kConfigSize, '\xFF')},
        {"random", Random(kConfigSize, 1)},
        {"random again", Random(kConfigSize, 2)},
        {"channel count 0", Patched(0, QByteArray(1, '\0'))},
        {"channel count 21", Patched(0, QByteArray(1, '\x15'))},
        {"channel count 255", Patched(0, QByteArray(1, '\xFF'))},
        {"home channel 9 of 4", Patched(0, QByteArray("\x04\x09", 2))},
        {"home channel 255 of 20", Patched(0, QByteArray("\x14\xFF", 2))},
        {"third radio type", Patched(5, QByteArray("\x10\x01", 2))},
        {"all system bytes 0xFF", Patched(0, QByteArray(32, '\xFF'))},
        {"lower-case name", Name("abc def ghi jkl")},
        {"control characters in the name", Name(QByteArray("\x00\x01\x07\x08\x09\x0A\x0D\x1B\x1F\x7F\x80\x9F\x00\x0C\x0B", 15))},
        {"path characters in the name", Name("../..\\C:/*?<>|\"")},
        {"high bytes in the name", Name("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xFF\xA0\xA9\xAE\xB0\xB5\xBF\xD7")},
        {"blank name", Name("               ")},
    };

    // Frequencies whose digits are not decimal, in every position, on every
    // channel, transmit and receive alike.
    QByteArray nonBcd = DefaultImage();
    for (std::size_t offset = 0; offset < 8; ++offset)
        nonBcd = PerChannel(nonBcd, offset, QByteArray("\xAB\xCD\xEF\xFA\x9A\xA9\x0F\xF0\xFF\x1A", 10),
                            static_cast<int>(offset));
    files.append({"non-decimal frequencies", nonBcd});

    // The signalling byte's eight type patterns (bits 0, 1 and 3), each with
    // code fields that fit the type, that fit another type and that fit none.
    const QByteArray codes("\x00\x00\x06\x70\x02\x23\x09\x99\x0F\xFF\xFF\xFF\x12\x34\xA0\x0A", 16);
    for (int page = 0; page < 8; ++page) {
        QByteArray bytes = DefaultImage();
        QByteArray patterns;
        for (int p = 0; p < 8; ++p)
            patterns.append(static_cast<char>((p & 1) | (p & 2) | ((p & 4) ? 0x08 : 0) | (page << 5) | (page & 4)));
        bytes = PerChannel(bytes, 13, patterns, page);
        for (std::size_t offset = 8; offset < 12; ++offset)
            bytes = PerChannel(bytes, offset, codes, page + static_cast<int>(offset));
        bytes = PerChannel(bytes, 14, Random(20, 100 + page), 0);
        bytes = PerChannel(bytes, 15, Random(20, 200 + page), 0);
        files.append({QStringLiteral("signalling patterns, page %1").arg(page + 1), bytes});
    }
    return files;
}

}  // namespace corvane::test
