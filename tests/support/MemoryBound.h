#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define GLOAMVALE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOAMVALE_ADDRESS_SANITIZER 1
#endif
#endif

// While it lives, the process may take only `extra` bytes more address space than it holds, so that a step that must
// not read a huge file fails with std::bad_alloc where it would take the machine's memory. The address sanitizer
// reserves address space of its own by the terabyte, and its builds go without the bound.
class AddressSpaceBound {
public:
    explicit AddressSpaceBound(int64_t extra) {
        getrlimit(RLIMIT_AS, &previous_);
#ifndef GLOAMVALE_ADDRESS_SANITIZER
        Bound(extra);
#else
        static_cast<void>(extra);
#endif
    }
    ~AddressSpaceBound() {
        setrlimit(RLIMIT_AS, &previous_);
    }
    AddressSpaceBound(const AddressSpaceBound&) = delete;
    AddressSpaceBound& operator=(const AddressSpaceBound&) = delete;

private:
    void Bound(int64_t extra) const {
        int64_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const auto limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + extra);
        if (limit < previous_.rlim_cur) {
            const rlimit bound = {limit, previous_.rlim_max};
            setrlimit(RLIMIT_AS, &bound);
        }
    }

    rlimit previous_{};
};

// The most resident memory that the process has held so far, in bytes.
inline int64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return int64_t{usage.ru_maxrss} * 1024;
}
