// One libFuzzer executable per target; VESK_FUZZ_TARGET names the function it runs.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vesk::fuzz::VESK_FUZZ_TARGET(data, size);
}
