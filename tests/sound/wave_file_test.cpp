// SPDX-License-Identifier: MIT

#include "ui/sound/wave_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ui/sound/wave_file_error.h"

namespace zzp {
namespace {

using Bytes = std::vector<std::byte>;
using namespace std::chrono_literals;

void putTag(Bytes& out, const std::string& tag) {
    for (const char c : tag) {
        out.push_back(static_cast<std::byte>(c));
    }
}

void putU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::byte>(v & 0xFFU));
    out.push_back(static_cast<std::byte>(v >> 8U & 0xFFU));
}

void putU32(Bytes& out, std::uint32_t v) {
    putU16(out, v & 0xFFFFU);
    putU16(out, v >> 16U);
}

struct Chunk {
    std::string tag;
    Bytes body;
    std::uint32_t claimedSize = 0;  // 0: the body's real size
};

Bytes riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE") {
    Bytes body;
    putTag(body, form);
    for (const auto& chunk : chunks) {
        putTag(body, chunk.tag);
        putU32(body, chunk.claimedSize ? chunk.claimedSize : static_cast<std::uint32_t>(chunk.body.size()));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2 == 1) {
            body.push_back(std::byte{0});
        }
    }
    Bytes out;
    putTag(out, "RIFF");
    putU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

struct FormatFields {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 0;  // 0: the right one
};

Chunk fmt(const FormatFields& f) {
    Bytes body;
    const std::uint16_t align = f.blockAlign ? f.blockAlign : static_cast<std::uint16_t>(f.channels * f.bits / 8);
    putU16(body, f.tag);
    putU16(body, f.channels);
    putU32(body, f.rate);
    putU32(body, f.rate * align);
    putU16(body, align);
    putU16(body, f.bits);
    return {"fmt ", body};
}

Chunk extensibleFmt(std::uint16_t subFormat) {
    auto chunk = fmt({.tag = 0xFFFE});
    putU16(chunk.body, 22);   // extension size
    putU16(chunk.body, 16);   // valid bits
    putU32(chunk.body, 0x4);  // channel mask: front centre
    putU16(chunk.body, subFormat);
    chunk.body.resize(40, std::byte{0x11});  // rest of the GUID
    return chunk;
}

Chunk data(std::size_t bytes) {
    Bytes body(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        body[i] = static_cast<std::byte>(i);
    }
    return {"data", body};
}

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes out(chars.size());
    std::memcpy(out.data(), chars.data(), chars.size());
    return out;
}

const std::filesystem::path kAssets{ZZP_ASSETS_DIR};

struct AssetCase {
    const char* name;
    const char* file;
    std::chrono::milliseconds shortest;
    std::chrono::milliseconds longest;
};

void PrintTo(const AssetCase& c, std::ostream* out) { *out << c.file; }

class Asset : public testing::TestWithParam<AssetCase> {};

TEST_P(Asset, IsShortMono16BitPcm) {
    const auto wave = WaveFile::load(kAssets / GetParam().file);
    EXPECT_EQ(wave.format(), (SampleFormat{22050, 1, 16}));
    EXPECT_GE(wave.duration(), GetParam().shortest);
    EXPECT_LE(wave.duration(), GetParam().longest);
    EXPECT_EQ(wave.samples().size(), wave.frameCount() * 2);
}

// A bounce can repeat every 120 ms, so it must be over by then.
INSTANTIATE_TEST_SUITE_P(GameCues, Asset,
                         testing::Values(AssetCase{"Pon", "pon.wav", 80ms, 120ms},
                                         AssetCase{"Ok", "ok.wav", 500ms, 700ms},
                                         AssetCase{"Miss", "miss.wav", 800ms, 1000ms}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValidCase {
    const char* name;
    Bytes bytes;
    SampleFormat format;
    std::size_t frames;
};

void PrintTo(const ValidCase& c, std::ostream* out) { *out << c.name; }

class ValidWave : public testing::TestWithParam<ValidCase> {};

TEST_P(ValidWave, GivesFormatAndWholeFrames) {
    const auto wave = WaveFile::parse(GetParam().bytes);
    EXPECT_EQ(wave.format(), GetParam().format);
    EXPECT_EQ(wave.frameCount(), GetParam().frames);
    ASSERT_EQ(wave.samples().size(), GetParam().frames * GetParam().format.bytesPerFrame());
    EXPECT_EQ(wave.samples().front(), std::byte{0});  // the data chunk's first byte
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ValidWave,
    testing::Values(
        ValidCase{"Mono16", riff({fmt({}), data(8)}), {22050, 1, 16}, 4},
        ValidCase{"Stereo8", riff({fmt({.channels = 2, .rate = 8000, .bits = 8}), data(6)}), {8000, 2, 8}, 3},
        ValidCase{"OddChunksAreSkippedWithTheirPadding",
                  riff({{"LIST", Bytes(3, std::byte{7})}, fmt({}), {"fact", Bytes(5, std::byte{9})}, data(4)}),
                  {22050, 1, 16},
                  2},
        ValidCase{"ExtensiblePcm", riff({extensibleFmt(1), data(4)}), {22050, 1, 16}, 2},
        ValidCase{"PartialLastFrameIsDropped", riff({fmt({}), data(5)}), {22050, 1, 16}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidCase {
    const char* name;
    Bytes bytes;
};

void PrintTo(const InvalidCase& c, std::ostream* out) { *out << c.name; }

class InvalidWave : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidWave, IsRejected) { EXPECT_THROW(WaveFile::parse(GetParam().bytes), WaveFileError); }

Bytes withFmtCut(std::size_t keep) {
    auto chunk = fmt({});
    chunk.body.resize(keep);
    return riff({chunk, data(4)});
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InvalidWave,
    testing::Values(InvalidCase{"Empty", {}}, InvalidCase{"NotRiff", riff({fmt({}), data(4)}, "AVI ")},
                    InvalidCase{"NoFormat", riff({data(4)})}, InvalidCase{"DataBeforeFormat", riff({data(4), fmt({})})},
                    InvalidCase{"NoData", riff({fmt({})})}, InvalidCase{"NoWholeFrame", riff({fmt({}), data(1)})},
                    InvalidCase{"FloatSamples", riff({fmt({.tag = 3, .bits = 32}), data(8)})},
                    InvalidCase{"ExtensibleFloat", riff({extensibleFmt(3), data(4)})},
                    InvalidCase{"TwentyFourBits", riff({fmt({.bits = 24}), data(6)})},
                    InvalidCase{"NoChannels", riff({fmt({.channels = 0}), data(4)})},
                    InvalidCase{"ThreeChannels", riff({fmt({.channels = 3}), data(6)})},
                    InvalidCase{"ZeroRate", riff({fmt({.rate = 0}), data(4)})},
                    InvalidCase{"WrongBlockAlign", riff({fmt({.blockAlign = 4}), data(8)})},
                    InvalidCase{"ShortFormat", withFmtCut(14)},
                    InvalidCase{"DataLongerThanFile", riff({fmt({}), {"data", Bytes(4), 4000}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveFileTruncated, EveryCutOfARealFileIsRejected) {
    const auto whole = readFile(kAssets / "ok.wav");
    for (const std::size_t keep : {std::size_t{0}, std::size_t{4}, std::size_t{11}, std::size_t{12}, std::size_t{20},
                                   std::size_t{36}, std::size_t{43}, whole.size() / 2, whole.size() - 1}) {
        const std::span<const std::byte> cut(whole.data(), keep);
        EXPECT_THROW(WaveFile::parse(cut), WaveFileError) << "cut to " << keep << " bytes";
    }
}

TEST(WaveFileGarbage, RandomBytesAreRejectedWithoutCrashing) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 300);
    for (int round = 0; round < 2000; ++round) {
        Bytes noise(length(random));
        for (auto& b : noise) {
            b = static_cast<std::byte>(byte(random));
        }
        EXPECT_THROW(WaveFile::parse(noise), WaveFileError);
        // Behind a proper header the chunk walk itself meets the noise.
        auto framed = riff({});
        framed.insert(framed.end(), noise.begin(), noise.end());
        EXPECT_THROW(WaveFile::parse(framed), WaveFileError);
    }
}

TEST(WaveFileLoad, MissingFileIsRejectedNamingIt) {
    try {
        WaveFile::load(kAssets / "no-such-cue.wav");
        FAIL() << "a missing file loaded";
    } catch (const WaveFileError& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-cue.wav"), std::string::npos) << e.what();
    }
}

TEST(WaveFileLoad, FolderIsRejected) { EXPECT_THROW(WaveFile::load(kAssets), WaveFileError); }

}  // namespace
}  // namespace zzp
