#pragma once
// The benchmarks' view of the process's resident memory: the peak (what the targets are set on) and, as
// the process stands now, where it is: the heap and other anonymous memory (our data and the GL
// driver's: textures, buffers, compiled shaders), the software GL driver's own code and data (Mesa's
// DRI driver and LLVM, a fixed cost of drawing on the CPU), every other library and mapped file, and
// shared memory (the window's image). Read from /proc/self; megabytes; zeros where it cannot be read.
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace hs::bench {

struct ResidentMemory {
    long peakMb = 0;
    long nowMb = 0;
    long anonymousMb = 0;
    long driverCodeMb = 0;
    long otherFilesMb = 0;
    long sharedMb = 0;

    static ResidentMemory Read() {
        ResidentMemory m;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        m.peakMb = usage.ru_maxrss / 1024;
        long anonymousKb = 0, fileKb = 0, sharedKb = 0, driverKb = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            long kb = 0;
            if (std::sscanf(line.c_str(), "RssAnon: %ld", &kb) == 1) anonymousKb = kb;
            if (std::sscanf(line.c_str(), "RssFile: %ld", &kb) == 1) fileKb = kb;
            if (std::sscanf(line.c_str(), "RssShmem: %ld", &kb) == 1) sharedKb = kb;
        }
        // A mapping's header line names its file; its "Rss:" line follows among its fields.
        std::ifstream maps("/proc/self/smaps");
        bool isDriver = false;
        for (std::string line; std::getline(maps, line);) {
            long kb = 0;
            if (std::sscanf(line.c_str(), "Rss: %ld", &kb) == 1) {
                if (isDriver) driverKb += kb;
            } else if (!line.empty() && line.find(':') != std::string::npos && line.find('-') < line.find(' ')) {
                isDriver = line.find("libLLVM") != std::string::npos || line.find("/dri/") != std::string::npos;
            }
        }
        m.nowMb = (anonymousKb + fileKb + sharedKb) / 1024;
        m.anonymousMb = anonymousKb / 1024;
        m.driverCodeMb = driverKb / 1024;
        m.otherFilesMb = (fileKb - driverKb) / 1024;
        m.sharedMb = sharedKb / 1024;
        return m;
    }

    // "peak resident memory 150 MB (target <= 140 MB: MISSED); now 148 MB: ..." on one line.
    void Print(long targetMb) const {
        std::printf("peak resident memory %ld MB (target <= %ld MB: %s); now %ld MB: heap and anonymous %ld MB, "
                    "software GL driver code %ld MB, other libraries and files %ld MB, shared %ld MB\n",
                    peakMb, targetMb, peakMb <= targetMb ? "met" : "MISSED", nowMb, anonymousMb, driverCodeMb,
                    otherFilesMb, sharedMb);
    }
};

}  // namespace hs::bench
