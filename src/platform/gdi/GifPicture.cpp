#include "platform/gdi/GifPicture.h"

#include "platform/gdi/FileFields.h"

#include <array>

namespace {

constexpr size_t kScreenHeaderSize = 13;
constexpr size_t kFrameHeaderSize = 10;
constexpr uint32_t kExtensionMark = '!';
constexpr uint32_t kFrameMark = ',';
constexpr uint32_t kControlExtension = 0xF9;

constexpr uint32_t kHasTransparency = 0x01;
constexpr uint32_t kInterlaced = 0x40;
constexpr uint32_t kHasPalette = 0x80;

constexpr uint32_t kMaxIndexBits = 8;
constexpr uint32_t kMaxCodeBits = 12;

/// Steps over the palette that `flags` announce. Empty when there is none.
ByteView TakePalette(const FileFields& fields, size_t& at, uint32_t flags)
{
    const size_t length = flags & kHasPalette ? 3 * (2 << (flags & 0x07)) : 0;
    at += length;
    return at <= fields.file.size() ? fields.file.subspan(at - length, length) : ByteView();
}

/// Steps over blocks that each start with their length, and the empty one that ends them.
size_t SkipBlocks(const FileFields& fields, size_t at)
{
    while (const uint32_t length = fields.U8(at))
        at += 1 + length;
    return at + 1;
}

/// Reads numbers, lowest bit first, from a chain of blocks.
class CodeReader {
public:
    explicit CodeReader(ByteView blocks) : m_fields{blocks, std::endian::little} {}

    std::optional<uint32_t> Read(uint32_t width)
    {
        for (; m_bitCount < width; m_bitCount += 8) {
            if (m_leftInBlock == 0) m_leftInBlock = m_fields.U8(m_at++);
            if (m_leftInBlock == 0) return std::nullopt;
            m_bits |= m_fields.U8(m_at++) << m_bitCount;
            --m_leftInBlock;
        }
        const uint32_t code = m_bits & ((1U << width) - 1);
        m_bits >>= width;
        m_bitCount -= width;
        return code;
    }

private:
    FileFields m_fields;
    size_t m_at = 0;
    uint32_t m_leftInBlock = 0;
    uint32_t m_bits = 0;
    uint32_t m_bitCount = 0;
};

/// Expands LZW codes into at least `count` palette indexes, or fewer when the data is damaged.
std::vector<uint8_t> Decompress(ByteView blocks, uint32_t indexBits, size_t count)
{
    // Every code defines a new one: its own output and the index that comes next. So a code
    // always stands for a stretch of the output.
    struct Stretch {
        size_t start;
        size_t length;
    };

    const uint32_t clearCode = 1 << indexBits;
    const uint32_t firstStretchCode = clearCode + 2;
    std::vector<Stretch> stretches;
    std::vector<uint8_t> indexes;
    CodeReader reader(blocks);
    while (indexes.size() < count) {
        const uint32_t highestCode = firstStretchCode + Count(stretches) - 1;
        const std::optional<uint32_t> code = reader.Read(std::bit_width(highestCode));
        if (!code || *code == clearCode + 1 || *code > highestCode) break;
        if (*code == clearCode) {
            stretches.clear();
            continue;
        }

        const size_t start = indexes.size();
        if (*code < clearCode) {
            indexes.push_back(*code);
        } else {
            const Stretch known = stretches[*code - firstStretchCode];
            for (size_t i = 0; i < known.length; ++i)
                indexes.push_back(indexes[known.start + i]);
        }
        if (highestCode + 1 < 1U << kMaxCodeBits) stretches.push_back({start, indexes.size() - start + 1});
    }
    return indexes;
}

} // namespace

std::optional<GifPicture> GifPicture::Parse(ByteView file)
{
    const FileFields fields{file, std::endian::little};
    const auto sizeAt = [&](size_t offset) { return static_cast<int>(fields.U16(offset)); };

    // The screen's header: signature, width, height, flags.
    GifPicture gif;
    size_t at = kScreenHeaderSize;
    gif.m_palette = TakePalette(fields, at, fields.U8(10));

    // A control extension: mark, kind, length, flags, delay, transparent index.
    for (; fields.U8(at) == kExtensionMark; at = SkipBlocks(fields, at + 2)) {
        if (fields.U8(at + 1) == kControlExtension && fields.U8(at + 3) & kHasTransparency)
            gif.m_transparentIndex = fields.U8(at + 6);
    }

    // A frame's header: mark, left, top, width, height, flags.
    if (fields.U8(at) != kFrameMark) return std::nullopt;
    gif.m_frame = RECT::At(sizeAt(at + 1), sizeAt(at + 3), sizeAt(at + 5), sizeAt(at + 7));
    gif.m_canvas = {0, 0, std::max(sizeAt(6), gif.m_frame.right), std::max(sizeAt(8), gif.m_frame.bottom)};
    const uint32_t flags = fields.U8(at + 9);
    gif.m_interlaced = flags & kInterlaced;
    at += kFrameHeaderSize;
    if (flags & kHasPalette) gif.m_palette = TakePalette(fields, at, flags);

    gif.m_indexBits = fields.U8(at++);
    const size_t end = SkipBlocks(fields, at);
    if (gif.m_frame.IsEmpty() || gif.m_indexBits == 0 || gif.m_indexBits > kMaxIndexBits || end > file.size())
        return std::nullopt;
    gif.m_blocks = file.subspan(at, end - at);
    return gif;
}

std::optional<Bitmap> GifPicture::Decode() const
{
    const size_t count = static_cast<size_t>(m_frame.Width()) * m_frame.Height();
    const std::vector<uint8_t> indexes = Decompress(m_blocks, m_indexBits, count);
    if (indexes.size() < count) return std::nullopt;

    std::array<Pixel, 1 << kMaxIndexBits> colors{};
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = ColorOf(i);

    Bitmap bitmap(GetSize());
    auto index = indexes.begin();
    for (const int y : RowOrder()) {
        for (Pixel& pixel : std::span(bitmap.Row(y) + m_frame.left, m_frame.Width()))
            pixel = colors[*index++];
    }
    return bitmap;
}

std::vector<int> GifPicture::RowOrder() const
{
    std::vector<int> rows;
    const auto addPass = [&](int first, int step) {
        for (int y = m_frame.top + first; y < m_frame.bottom; y += step)
            rows.push_back(y);
    };
    addPass(0, m_interlaced ? 8 : 1);
    if (m_interlaced) {
        for (const int step : {8, 4, 2})
            addPass(step / 2, step);
    }
    return rows;
}

/// Black for an index beyond the palette.
Pixel GifPicture::ColorOf(size_t index) const
{
    if (index == m_transparentIndex) return 0;
    return kAlphaMask | FileFields{m_palette, std::endian::big}.Read(3 * index, 3);
}
