/*
 * Replays the stored seeds of each fuzz target, one test for each entry of kFuzzTargets. The seeds
 * of a target share one device, so what one leaves behind can affect the next.
 */
#include "fuzz/FuzzDevice.h"
#include "fuzz/Targets.h"

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

using ReplayTest = testing::TestWithParam<size_t>;

// The sanitizers and the targets' own checks do the judging: each ends the process.
TEST_P(ReplayTest, SeedsAndPastFindsDoNoHarm)
{
    const FuzzTarget& target = kFuzzTargets[GetParam()];
    const fs::directory_iterator folder(SourceFolder() / "tests/fuzz/seeds" / target.name);
    // Directory order is unspecified; the set sorts the paths so that runs repeat.
    const std::set<fs::path> seeds(begin(folder), end(folder));
    // Without this an empty folder would pass with nothing run.
    ASSERT_FALSE(seeds.empty());

    FuzzDevice phone(target.kind);
    for (const fs::path& seed : seeds) {
        // endl flushes, so the last name printed is the seed that ended the process.
        std::cout << seed.filename() << std::endl;
        std::ifstream file(seed, std::ios::binary);
        const std::vector<char> input(std::istreambuf_iterator<char>(file), {});
        target.run(phone, std::as_bytes(std::span(input)));
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ReplayTest, testing::Range(size_t{0}, std::size(kFuzzTargets)),
                         [](const auto& test) { return std::string(kFuzzTargets[test.param].name); });

} // namespace
