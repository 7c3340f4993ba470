/*
 * Lists the scan implementations this processor can run, in rising speed, and hands out the last
 * of them.
 */
#include "core/search/MatchKernel.h"

namespace byteloom {

namespace {

#ifdef BYTELOOM_X86_KERNELS
bool ProcessorHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}
#endif

}  // namespace

std::vector<NamedMatchKernels> RunnableMatchKernels()
{
    std::vector<NamedMatchKernels> kernels{{"portable", PortableMatchKernels()}};
#ifdef BYTELOOM_X86_KERNELS
    kernels.push_back({"SSE2", Sse2MatchKernels()});
    if (ProcessorHasAvx2())
        kernels.push_back({"AVX2", Avx2MatchKernels()});
#endif
    return kernels;
}

const MatchKernels& SelectedMatchKernels()
{
    // Chosen on the first call only and kept for the rest of the process.
    static const MatchKernels kernels = RunnableMatchKernels().back().Kernels;
    return kernels;
}

}  // namespace byteloom
