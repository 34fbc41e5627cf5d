#pragma once

#include <cstddef>

/** Counts heap allocations made on the calling thread while a scope is open.

    The test binaries replace the global operator new; every allocation made
    on a thread that has an open AllocationCounter::Scope is counted. Real-time
    code is expected to process audio with a count of zero.
*/
class AllocationCounter
{
public:
    /** Counts allocations on this thread for as long as it lives. Scopes nest. */
    class Scope
    {
    public:
        Scope();
        ~Scope();

        /** Allocations made on this thread since this scope was opened. */
        std::size_t getCount() const noexcept;

    private:
        std::size_t startCount;
    };

    /** True while the calling thread has an open scope. */
    static bool isCounting() noexcept;

    /** Called by the replaced operator new. */
    static void noteAllocation() noexcept;

    /** Allocations counted on this thread since it started. */
    static std::size_t getThreadCount() noexcept;
};
