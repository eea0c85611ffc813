#include "data/cipher/TextCodec.h"

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "data/cipher/DataError.h"
#include "data/cipher/SaveSettings.h"

namespace Tarnwick::LocalData {

namespace {

// Inputs of at least this many bytes are split over worker tasks.
constexpr size_t kParallelThreshold = 48 * 1024;

// True on a thread while it runs a slice of pool work: work inside a slice
// is never split again (the pool runs one job at a time).
thread_local bool tInCodecSlice = false;

struct SliceScope {
    bool previous = tInCodecSlice;
    SliceScope() { tInCodecSlice = true; }
    ~SliceScope() { tInCodecSlice = previous; }
};

// A few worker threads, started on the first large file and kept for the
// life of the process, that share the Base64 work of big files. Run() returns
// only when every slice is done, so callers see a plain synchronous call;
// the work touches nothing but its own slice of the buffers.
class CodecPool {
public:
    static CodecPool& Instance() {
        static CodecPool pool;
        return pool;
    }
    size_t Workers() const { return workers_.size(); }

    // Calls work(i) for every i in [0, count): slice 0 and any slice no
    // worker has taken yet on the calling thread.
    void Run(size_t count, const std::function<void(size_t)>& work) {
        std::lock_guard runLock(runMutex_);
        std::unique_lock lock(mutex_);
        job_ = &work;
        next_ = 0;
        count_ = count;
        pending_ = count;
        wake_.notify_all();
        while (next_ < count_) {
            size_t i = next_++;
            lock.unlock();
            {
                SliceScope scope;
                work(i);
            }
            lock.lock();
            --pending_;
        }
        done_.wait(lock, [this] { return pending_ == 0; });
        job_ = nullptr;
    }

    ~CodecPool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : workers_) t.join();
    }

private:
    CodecPool() {
        unsigned hw = std::max(1u, std::thread::hardware_concurrency());
        unsigned n = std::min(3u, hw > 1 ? hw - 1 : 0u);
        for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Loop(); });
    }
    void Loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || (job_ && next_ < count_); });
            if (stop_) return;
            size_t i = next_++;
            const auto* job = job_;
            lock.unlock();
            {
                SliceScope scope;
                (*job)(i);
            }
            lock.lock();
            if (--pending_ == 0) done_.notify_all();
        }
    }

    std::mutex runMutex_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> workers_;
    const std::function<void(size_t)>* job_ = nullptr;
    size_t next_ = 0, count_ = 0, pending_ = 0;
    bool stop_ = false;
};

// Runs work(begin, end) over [0, groups), split into slices for the codec
// pool when the input is large and SaveSettings::CodecThreads() allows.
template <typename Work>
void ForSlices(size_t groups, size_t bytes, Work&& work) {
    size_t slices = 1;
    if (bytes >= kParallelThreshold && SaveSettings::CodecThreads() > 1 && !tInCodecSlice)
        slices = std::min<size_t>({SaveSettings::CodecThreads(), CodecPool::Instance().Workers() + 1, groups});
    if (slices <= 1) {
        work(size_t(0), groups);
        return;
    }
    const size_t per = (groups + slices - 1) / slices;
    CodecPool::Instance().Run(slices, [&](size_t i) {
        size_t begin = i * per;
        if (begin < groups) work(begin, std::min(groups, begin + per));
    });
}

}  // namespace

void RunCodecSlices(size_t count, const std::function<void(size_t)>& work) {
    if (count <= 1 || !CodecParallel()) {
        for (size_t i = 0; i < count; ++i) work(i);
        return;
    }
    CodecPool::Instance().Run(count, work);
}

bool CodecParallel() {
    return SaveSettings::CodecThreads() > 1 && !tInCodecSlice && CodecPool::Instance().Workers() > 0;
}

void Base64EncodeTo(const uint8_t* data, size_t size, char* out) {
    if (size == 0) return;
    auto* o = reinterpret_cast<unsigned char*>(out);
    const size_t groups = (size + 2) / 3;
    ForSlices(groups, size, [&](size_t begin, size_t end) {
        // EVP_EncodeBlock writes a NUL after its text: encode all groups but
        // the slice's last one in place (the NUL then lands on the last
        // group's own place), and the last one through a small buffer.
        size_t inBegin = begin * 3, inLast = (end - 1) * 3;
        if (inLast > inBegin)
            EVP_EncodeBlock(o + begin * 4, data + inBegin, static_cast<int>(inLast - inBegin));
        unsigned char tail[5];
        EVP_EncodeBlock(tail, data + inLast, static_cast<int>(std::min(size, inLast + 3) - inLast));
        std::memcpy(o + (end - 1) * 4, tail, 4);
    });
}

size_t Base64DecodeTo(const char* text, size_t size, uint8_t* out) {
    if (size % 4 != 0) throw DataError("The input is not a valid Base-64 string");
    if (size == 0) return 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    const size_t groups = size / 4;
    std::atomic<bool> bad{false};
    ForSlices(groups, size, [&](size_t begin, size_t end) {
        int n = EVP_DecodeBlock(out + begin * 3, in + begin * 4, static_cast<int>((end - begin) * 4));
        // EVP_DecodeBlock forgives white space around the text; the files have none.
        if (n < 0 || static_cast<size_t>(n) != (end - begin) * 3) bad = true;
    });
    if (bad) throw DataError("The input is not a valid Base-64 string");
    size_t padding = 0;
    if (text[size - 1] == '=') ++padding;
    if (size >= 2 && text[size - 2] == '=') ++padding;
    // "=" only at the very end.
    if (std::memchr(text, '=', size - padding) != nullptr) throw DataError("The input is not a valid Base-64 string");
    return groups * 3 - padding;
}

std::string Base64Encode(const uint8_t* data, size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    Base64EncodeTo(data, size, out.data());
    return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    std::vector<uint8_t> out(text.size() / 4 * 3);
    out.resize(Base64DecodeTo(text.data(), text.size(), out.data()));
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    auto cont = [&](size_t k) { return i + k < n && (s[i + k] & 0xC0) == 0x80; };
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0 && c >= 0xC2 && cont(1)) {
            cp = (char32_t(c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
            cp = (char32_t(c & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
            cp = (char32_t(c & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) |
                 (char32_t(s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        } else {
            cp = 0xFFFD;
            len = 1;
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::vector<uint8_t> Utf16LeBytes(std::u16string_view text) {
    std::vector<uint8_t> out(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i] = uint8_t(text[i] & 0xFF);
        out[2 * i + 1] = uint8_t(text[i] >> 8);
    }
    return out;
}

std::u16string FromUtf16LeBytes(const uint8_t* data, size_t size) {
    if (size % 2 != 0) throw DataError("The text is not UTF-16: odd byte count");
    std::u16string out(size / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) out[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    return out;
}

}  // namespace Tarnwick::LocalData
