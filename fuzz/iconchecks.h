#pragma once
// What every program-file icon reader must hold to, whatever the bytes: a
// count bounded by what the file can hold, every icon 32 x 32 or a failure,
// and every icon read at once, or from a list in any order, equal to each
// icon read alone.

#include "formats/iconread.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fuzzchecks {

// The PNG decoder reports every damaged chunk; the reports only slow the runs.
inline void quietQt()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// A list asked for its icons last first gives each as the icons read at
// once give it: what it keeps of the icons before changes no answer.
inline void checkListInReverse(formats::IconList &list,
                               const std::vector<formats::ImageResult> &all)
{
    if (list.count() != static_cast<int>(all.size()))
        std::abort();
    for (int i = list.count() - 1; i >= std::max(list.count() - 8, 0); --i) {
        const formats::ImageResult icon = list.icon(i);
        const formats::ImageResult &same = all[static_cast<std::size_t>(i)];
        if (same.error != icon.error || same.image != icon.image)
            std::abort();
    }
}

// Every image a list names lies within the file, no group names more images
// than its directory's bytes hold, and a stored image is read only within
// its bound.
inline void checkStoredImages(formats::ByteSource &source, formats::IconList &list,
                              std::size_t size)
{
    for (int i = 0; i < std::min(list.count(), 4); ++i) {
        const formats::StoredIconImages stored = list.storedImages(i);
        if (!stored && !stored.images.empty())
            std::abort();
        if (stored.images.size() * 14 > size)
            std::abort();
        for (const formats::StoredIconImage &image : stored.images) {
            if (!image.range)
                continue;
            const std::optional<QByteArray> bytes = formats::readStoredImage(source, *image.range);
            if (bytes && (bytes->size() != image.range->size ||
                          image.range->size > formats::MaxLargestImageBytes))
                std::abort();
        }
    }
}

// bytesPerGroup: the least a file spends on one icon group.
template <typename Count, typename Images, typename Image, typename List>
void checkIconReader(const std::uint8_t *data, std::size_t size, std::size_t bytesPerGroup,
                     Count count, Images images, Image image, List list)
{
    formats::MemorySource source(data, static_cast<std::int64_t>(size));
    const int groups = count(source);
    if (groups < 0 || static_cast<std::size_t>(groups) * bytesPerGroup > size)
        std::abort();
    const std::vector<formats::ImageResult> all = images(source);
    if (static_cast<int>(all.size()) != groups)
        std::abort();
    for (int i = 0; i < std::min(groups, 4); ++i) {
        const formats::ImageResult icon = image(source, i);
        if (icon &&
            (icon.image.size() != QSize(32, 32) || icon.image.format() != QImage::Format_ARGB32))
            std::abort();
        const formats::ImageResult &same = all[static_cast<std::size_t>(i)];
        if (same.error != icon.error || same.image != icon.image)
            std::abort();
    }
    checkListInReverse(*list(source), all);
    checkStoredImages(source, *list(source), size);
}

} // namespace fuzzchecks
