// Pictures as read from their files, kept on disk between runs (see
// engine/disk_cache.h), so that a header's or footer's picture is decoded
// once while its file stays the same: each is keyed by its file's path,
// device, inode, size and modification time and by what it was read for.
#pragma once

#include <sys/stat.h>

#include <QImage>
#include <QSize>
#include <string>

// The key of a picture of the file that `st` describes, read at these
// pixels per inch within `fit`.
std::string PPPictureKey(const std::string& file, const struct stat& st, int dpiX, int dpiY,
                         QSize fit);

// The picture cached under the key, a 32-bit opaque image, with the
// natural size its file told; false when none is.
bool PPFindCachedPicture(const std::string& key, QImage& image, QSize& natural);

// Keeps a 32-bit opaque picture under the key.
void PPCachePicture(const std::string& key, const QImage& image, QSize natural);
