// The ways Base64 can run on this machine, and the public functions with the way named, so that a
// test or a benchmark can hold each one against the scalar code. Everything else calls base64.h,
// which takes the best way the CPU has.
#pragma once

#include "notes/base64.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace haw::detail {

enum class TBase64Path : std::uint8_t { bpScalar, bpSsse3, bpAvx2 };

// True when Path can run here: the scalar path always, the vector paths on x86 CPUs that have
// the instructions.
[[nodiscard]] bool Base64PathAvailable(TBase64Path Path) noexcept;
// The fastest available path, found once.
[[nodiscard]] TBase64Path Base64BestPath() noexcept;

// Their namesakes in base64.h on the path named (the decoder's members take it as Decoder); Path
// must be available.
char* Base64EncodeIntoWith(TBase64Path Path, std::span<const std::uint8_t> Data,
                           std::int32_t LineWidth, char* Out) noexcept;
[[nodiscard]] bool Base64DecodeIntoWith(TBase64Path Path, std::string_view Text, std::uint8_t* Out,
                                        std::size_t& Written) noexcept;

struct TBase64DecoderWith {
    [[nodiscard]] static bool Add(TBase64Path Path, TBase64Decoder& Decoder, std::string_view Piece,
                                  std::uint8_t* Out, std::size_t& Written) noexcept;
    [[nodiscard]] static std::size_t AddWholeLines(TBase64Path Path, TBase64Decoder& Decoder,
                                                   std::string_view Text, std::uint8_t* Out,
                                                   std::size_t& Written) noexcept;
};

// The vector code, x86 only. None of it reads outside its input, and it writes only what comes
// out, in order, each byte behind the characters it came from, so decoding in place works.
// - EncodeBlocks: whole blocks from the start of In (12 bytes for SSSE3, 24 for AVX2, the last
//   block may be one of 12); returns the bytes taken, 4 characters written for every 3.
// - EncodeLines: Lines lines of PerLine bytes (a multiple of 12), each followed by CR LF; returns
//   the position after them.
// - DecodeBlocks: blocks of 16 or 32 characters up to the first one holding anything but alphabet
//   characters; returns the characters taken, 3 bytes written for every 4.
// - DecodeLines: the lines of 64 alphabet characters and CR LF that stand at the start; returns
//   their characters, 66 a line, 48 bytes written for each.
#if defined(__x86_64__) || defined(__i386__)
#define HAW_BASE64_VECTORS 1
#endif

#ifdef HAW_BASE64_VECTORS
std::size_t EncodeBlocksSsse3(const std::uint8_t* In, std::size_t Count, char* Out) noexcept;
std::size_t EncodeBlocksAvx2(const std::uint8_t* In, std::size_t Count, char* Out) noexcept;
char* EncodeLinesSsse3(const std::uint8_t* In, std::size_t Lines, std::size_t PerLine,
                       char* Out) noexcept;
char* EncodeLinesAvx2(const std::uint8_t* In, std::size_t Lines, std::size_t PerLine,
                      char* Out) noexcept;
std::size_t DecodeBlocksSsse3(const unsigned char* In, std::size_t Count,
                              std::uint8_t* Out) noexcept;
std::size_t DecodeBlocksAvx2(const unsigned char* In, std::size_t Count,
                             std::uint8_t* Out) noexcept;
std::size_t DecodeLinesSsse3(const unsigned char* In, std::size_t Count,
                             std::uint8_t* Out) noexcept;
std::size_t DecodeLinesAvx2(const unsigned char* In, std::size_t Count, std::uint8_t* Out) noexcept;
#endif

} // namespace haw::detail
