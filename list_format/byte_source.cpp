#include "list_format/byte_source.h"

#include <algorithm>
#include <climits>
#include <cstring>

bool ByteSource::seek(std::uint64_t offset) {
    if (!rewind()) {
        return false;
    }
    unsigned char skipped[4096];
    std::uint64_t position = 0;
    while (position < offset) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof skipped, offset - position));
        std::size_t count = 0;
        if (read(skipped, wanted, count) != SourceRead::Bytes) {
            return false;
        }
        position += count;
    }
    return true;
}

FileByteSource::FileByteSource(const char *path) : file_(std::fopen(path, "rb")) {}

SourceRead FileByteSource::read(unsigned char *buffer, std::size_t capacity, std::size_t &count) {
    count = std::fread(buffer, 1, capacity, file_.get());
    if (count > 0) {
        return SourceRead::Bytes;
    }
    // A network share that drops, or a folder opened as a file on POSIX, ends
    // in an error, never in a clean end of file.
    return std::ferror(file_.get()) != 0 ? SourceRead::Failed : SourceRead::End;
}

bool FileByteSource::rewind() {
    return std::fseek(file_.get(), 0, SEEK_SET) == 0;
}

bool FileByteSource::seek(std::uint64_t offset) {
    // fseek takes a long, which has 32 bits on Windows: a list past 2 GiB
    // is read up to the place instead.
    if (offset > static_cast<std::uint64_t>(LONG_MAX)) {
        return ByteSource::seek(offset);
    }
    return std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) == 0;
}

MemoryByteSource::MemoryByteSource(const void *data, std::size_t size)
    : data_(static_cast<const unsigned char *>(data)), size_(size) {}

SourceRead MemoryByteSource::read(unsigned char *buffer, std::size_t capacity, std::size_t &count) {
    count = std::min(capacity, size_ - position_);
    if (count == 0) {
        return SourceRead::End;
    }
    std::memcpy(buffer, data_ + position_, count);
    position_ += count;
    return SourceRead::Bytes;
}

bool MemoryByteSource::rewind() {
    position_ = 0;
    return true;
}

bool MemoryByteSource::seek(std::uint64_t offset) {
    if (offset > size_) {
        return false;
    }
    position_ = static_cast<std::size_t>(offset);
    return true;
}
