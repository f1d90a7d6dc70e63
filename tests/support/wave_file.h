/*
 * Loads a WAV file into two float channels so that audio tests can measure it. ReadWave takes the
 * whole file into memory and walks its chunks up to the sample data, and Rms then gives the
 * loudness of a range of samples from either channel. Input that isn't RIFF, or isn't stereo,
 * leaves both channels empty.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace crossing::testing {

struct Stereo {
    std::vector<float> left, right;
    int rate = 0;
};

// The 16-bit stereo PCM the wave writer leaves behind.
inline Stereo ReadWave(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Little-endian. Goes through unsigned char because plain char may be signed, and a byte of
    // 0x80 or more would then fill the upper bits with ones.
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) |
                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    Stereo wave;
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return wave;
    int channels = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            channels = static_cast<int>(u16(body + 2));
            wave.rate = static_cast<int>(u32(body + 4));
            EXPECT_EQ(u16(body + 14), 16u) << "bits per sample";
        } else if (id == "data") {
            // A writer that never got to finish its header leaves the size open.
            if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
            // One frame is a 16-bit sample per channel, 4 bytes in stereo; a partial frame at the
            // end is dropped.
            const std::size_t frame = 2u * static_cast<std::size_t>(channels);
            for (std::size_t f = body; channels == 2 && f + frame <= body + size; f += frame) {
                wave.left.push_back(static_cast<float>(static_cast<std::int16_t>(u16(f))) / 32768.0f);
                wave.right.push_back(static_cast<float>(static_cast<std::int16_t>(u16(f + 2))) / 32768.0f);
            }
            break;
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1u);
    }
    return wave;
}

// Covers `from` up to but not including `to`; an empty range gives 0 instead of dividing by zero.
inline float Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

}  // namespace crossing::testing
