// libFuzzer's entry points. `--target=NAME` chooses what to run; all other arguments are libFuzzer's.

#include "fuzz/FuzzDevice.h"
#include "fuzz/PageMutator.h"
#include "fuzz/Targets.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

const FuzzTarget* g_target = nullptr;

const FuzzTarget* FindTarget(std::span<char*> arguments)
{
    for (const FuzzTarget& target : kFuzzTargets) {
        if (std::ranges::count(arguments, "--target=" + std::string(target.name)) > 0) return &target;
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments)
{
    g_target = FindTarget(std::span(*arguments, *count));
    Require(g_target, "--target=NAME names a target");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Never destroyed: the program's singletons, which it needs for that, are made later and so go first.
    static FuzzDevice& phone = *std::make_unique<FuzzDevice>(g_target->kind).release();
    g_target->run(phone, std::as_bytes(std::span(data, size)));
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    // A page follows its choice byte. Every fourth turn is left to the bytes, which finds the odd values.
    if (g_target->run == FuzzPage && size > 0 && seed % 4 != 0) {
        const std::optional<Bytes> page =
            PageMutator(seed).Mutate(std::as_bytes(std::span(data + 1, size - 1)));
        if (page && page->size() < maxSize) {
            std::ranges::copy(AsText(*page), data + 1);
            return page->size() + 1;
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
