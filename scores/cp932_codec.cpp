// SPDX-License-Identifier: MIT

#include "scores/cp932_codec.h"

#include <iconv.h>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <type_traits>
#include <utility>

namespace zzp {

namespace {

constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";

// The most either direction ever needs: a half-width katakana is one byte in
// CP932 and three in UTF-8; nothing else grows more.
constexpr std::size_t kMaxOutputBytesPerInputByte = 3;

constexpr unsigned char kFirstNonAscii = 0x80;

using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, decltype(&iconv_close)>;

Converter openConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    return Converter(cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd, &iconv_close);
}

// Both encodings agree on the ASCII range, and most names never leave it.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < kFirstNonAscii; });
}

std::optional<std::string> convert(const char* to, const char* from, std::string_view input) {
    if (isAscii(input)) {
        return std::string(input);
    }
    const Converter converter = openConverter(to, from);
    if (!converter) {
        return std::nullopt;
    }
    std::string output(input.size() * kMaxOutputBytesPerInputByte, '\0');
    // iconv takes a non-const input pointer but never writes through it.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    // Fails with EILSEQ on a character the other side cannot hold (or a
    // broken sequence) and with EINVAL when the input ends inside one.
    if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

std::optional<std::string> Cp932Codec::toCp932(std::string_view utf8) const { return convert(kCp932, kUtf8, utf8); }

std::optional<std::string> Cp932Codec::toUtf8(std::string_view cp932) const { return convert(kUtf8, kCp932, cp932); }

std::error_code Cp932Codec::converterError() const {
    for (const auto& [to, from] : {std::pair{kCp932, kUtf8}, std::pair{kUtf8, kCp932}}) {
        if (!openConverter(to, from)) {
            // iconv_open reports EINVAL for an encoding it does not know.
            return {errno != 0 ? errno : EINVAL, std::generic_category()};
        }
    }
    return {};
}

}  // namespace zzp
