/*
 * Computes the MD5 digest of a text held whole in memory. Md5HexA starts the state from fixed
 * words, runs the whole blocks of the input through it, then a tail built from the leftover bytes,
 * the padding and the length, and prints the state as hex. The wide form converts to the ANSI code
 * page first and widens the digits afterwards.
 */
#include "foundation/Md5.h"

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"
#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"

#include <array>
#include <bit>

namespace {

constexpr size_t kBlockSize = 64;

using State = std::array<uint32_t, 4>;

constexpr State kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
// A row for each round, a column for the step's place in its group of four: step 17 is round 1,
// column 1, and rotates by 9.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

/// The integer parts of 2^32 * |sin(step + 1)|.
constexpr uint32_t kSines[] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

/// What a step of its round makes of the state, and which of the block's words it adds.
std::pair<uint32_t, size_t> Mix(size_t step, uint32_t b, uint32_t c, uint32_t d)
{
    // Each round of sixteen steps reads all sixteen words once, in its own order: step 17 takes
    // word (5 * 17 + 1) % 16 = 6.
    switch (step / 16) {
    case 0: return {(b & c) | (~b & d), step};
    case 1: return {(d & b) | (~d & c), (5 * step + 1) % 16};
    case 2: return {b ^ c ^ d, (3 * step + 5) % 16};
    default: return {c ^ (b | ~d), 7 * step % 16};
    }
}

void Md5Transform(State& state, ByteView block)
{
    ByteReader reader(block);
    std::array<uint32_t, 16> words{};
    std::ranges::generate(words, [&] { return reader.U32(); });

    auto [a, b, c, d] = state;
    for (size_t step = 0; step < std::size(kSines); ++step) {
        const auto [mixed, word] = Mix(step, b, c, d);
        const uint32_t sum = a + mixed + kSines[step] + words[word];
        // The order matters: each variable takes its neighbour's old value, and `b`, which is also
        // added to, comes last.
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, kShifts[step / 16][step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

/// Takes in the whole blocks and returns the rest.
ByteView Md5Update(State& state, ByteView bytes)
{
    for (; bytes.size() >= kBlockSize; bytes = bytes.subspan(kBlockSize))
        Md5Transform(state, bytes.first(kBlockSize));
    return bytes;
}

} // namespace

std::string Md5HexA(std::string_view bytes)
{
    State state = kInitialState;
    ByteWriter tail;
    tail.Append(Md5Update(state, AsBytes(bytes)));
    tail.U8(0x80);
    // Zeros run until eight bytes are missing from a full block. Three leftover bytes give one
    // block (3 + 1 + 52 + 8), 56 give two (56 + 1 + 63 + 8).
    while ((tail.Size() + sizeof(uint64_t)) % kBlockSize != 0)
        tail.U8(0);
    // The length in bits of the whole input, not of the tail.
    tail.U64(bytes.size() * 8);
    Md5Update(state, tail.View());

    std::string digest;
    for (const uint32_t word : state) {
        // Lowest byte first: a word 0x67452301 prints as "01234567".
        for (int shift = 0; shift < 32; shift += 8)
            digest += Format("%02x", word >> shift & 0xFF);
    }
    return digest;
}

std::u16string Md5HexW(std::u16string_view text)
{
    return AnsiToWide(Md5HexA(WideToAnsi(text)));
}
